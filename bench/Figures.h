// The five measurements. Each turns `state` until it ends, and ends the process when the work that
// it meant to measure did not happen.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Stage.h"

namespace bench {

struct Reading {
    double figure = 0;
    /// In the figure's unit; zero for a figure that needs none.
    double reference = 0;
    /// What was done to get it, as counted.
    std::string work;
};

/// In microseconds. A turn is one report and one trip of the reference.
Reading measureRoundTrip(Stage& stage, benchmark::State& state);
/// In milliseconds. A turn is one stall.
Reading measureStall(Stage& stage, benchmark::State& state);
/// In microseconds. A turn is some reports to the few clients and as many to the many.
Reading measureFanOut(Stage& stage, benchmark::State& state);
/// In wake-ups. A turn is one second.
Reading measureIdle(Stage& stage, benchmark::State& state);
/// In KiB. A turn is 1,000 reports, 10 client deaths and a modem restart.
Reading measureHeap(Stage& stage, benchmark::State& state);

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;
using Milliseconds = std::chrono::duration<double, std::milli>;

template <typename Work>
Clock::duration timeOf(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return Clock::now() - start;
}

inline Microseconds medianOf(std::vector<Clock::duration> times) {
    const auto middle = times.begin() + std::ssize(times) / 2;
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

}  // namespace bench
