// Prints five figures of the daemon, each beside its reference and its target. A missed target is
// no failure, since timings depend on the machine; work that did not happen is.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/Figures.h"

namespace bench {
namespace {

constexpr int kBadUsage = 2;

struct Figure {
    const char* name;
    const char* description;
    const char* unit;
    /// Null when the target limits the figure itself, and not its ratio to a reference.
    const char* reference;
    double limit;
    bool mayEqualLimit = true;
    Reading (*measure)(Stage& stage, benchmark::State& state);
    int turns;
    int shortTurns;
};

constexpr Figure kFigures[] = {
    {.name = "RoundTrip",
     .description = "a changed WLAN report to the client's callback and back, median",
     .unit = "us",
     .reference = "the same hand-offs with bare eventfd and epoll, and two MTU look-ups",
     .limit = 1.5,
     .measure = measureRoundTrip,
     .turns = 20'000,
     .shortTurns = 2'000},
    {.name = "Stall",
     .description = "the slowest HIDL call of any service while the modem stalls",
     .unit = "ms",
     .reference = "the stall",
     .limit = 0.05,
     .measure = measureStall,
     .turns = 3,
     .shortTurns = 1},
    {.name = "FanOut",
     .description = "notifying one client of 1,000, median",
     .unit = "us",
     .reference = "one client of 10",
     .limit = 1.2,
     .measure = measureFanOut,
     .turns = 20,
     .shortTurns = 2},
    {.name = "Idle",
     .description = "of both loops while nothing happens",
     .unit = "wake-ups",
     .reference = nullptr,
     .limit = 0,
     .measure = measureIdle,
     .turns = 5,
     .shortTurns = 1},
    {.name = "Heap",
     .description = "growth of the heap after a warm-up",
     .unit = "KiB",
     .reference = nullptr,
     .limit = 64,
     .mayEqualLimit = false,
     .measure = measureHeap,
     .turns = 1'000,
     .shortTurns = 20},
};

void printFigure(const Figure& figure, double value, double reference, const std::string& work) {
    printf("\n%s: %s\n", figure.name, work.c_str());
    printf("%12.5g %-8s  %s\n", value, figure.unit, figure.description);
    const char* unit = figure.unit;
    if (figure.reference != nullptr) {
        printf("%12.5g %-8s  %s\n", reference, unit, figure.reference);
        value /= reference;
        unit = "times";
    }
    const bool isMet = figure.mayEqualLimit ? value <= figure.limit : value < figure.limit;
    printf("%12.3g %-8s  %s: the target is %s %g\n", value, unit, isMet ? "met" : "MISSED",
           figure.mayEqualLimit ? "at most" : "under", figure.limit);
}

/// Prints the figures in place of the time that it took to measure them.
class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        const benchmark::CPUInfo& machine = context.cpu_info;
        printf("%d processors, load average", machine.num_cpus);
        for (const double load : machine.load_avg) {
            printf(" %.2f", load);
        }
        puts("");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                printFigure(*std::ranges::find(kFigures, run.run_name.function_name, &Figure::name),
                            run.counters.at("figure"), run.counters.at("reference"),
                            run.report_label);
            }
        }
    }
};

void registerFigures(Stage& stage, bool isShort) {
    for (const Figure& figure : kFigures) {
        const auto measure = [&](benchmark::State& state) {
            const Reading reading = figure.measure(stage, state);
            state.counters["figure"] = reading.figure;
            state.counters["reference"] = reading.reference;
            state.SetLabel(reading.work);
        };
        benchmark::RegisterBenchmark(figure.name, measure)
            ->Iterations(isShort ? figure.shortTurns : figure.turns);
    }
}

void printUsage() {
    puts("usage: vekbench [--short] [options of Google Benchmark]");
    puts("  --short  does a fraction of the work, to show that the benchmark runs\n");
    benchmark::PrintDefaultHelp();
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv, bench::printUsage);
    const bool isShort = argc == 2 && std::string_view(argv[1]) == "--short";
    if (argc > 1 && !isShort) {
        bench::printUsage();
        return bench::kBadUsage;
    }

    setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Stage stage;
    bench::registerFigures(stage, isShort);
    bench::FigureReporter reporter;
    stage.end(benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}
