// What it costs to tell one more client. The clock runs from the first client's callback to the
// last one's, so the cost of the report itself, which ten clients would share, is in neither
// figure.
#include <list>

#include "bench/Doorbell.h"
#include "bench/Figures.h"
#include "bench/WlanWatcher.h"

namespace bench {
namespace {

constexpr size_t kFewClients = 10;
constexpr size_t kManyClients = 1000;
constexpr int kReportsPerTurn = 20;

class Audience {
public:
    explicit Audience(Stage& stage) : mStage(stage) {}

    void resize(size_t clients) {
        while (mClients.size() > clients) {
            mClients.pop_back();
        }
        while (mClients.size() < clients) {
            mClients.emplace_back(mStage, [this](const auto&) { hear(); });
        }
    }

    Clock::duration timeForEachClient() {
        mStage.reportChangedWlan();
        mStage.require(mAllHeard.waitPatiently() == 1, "not every client heard of a report");
        return (mLast - mFirst) / (mClients.size() - 1);
    }

    size_t callbacks() const { return mCallbacks; }

private:
    void hear() {
        ++mCallbacks;
        if (++mHeard == 1) {
            mFirst = Clock::now();
        } else if (mHeard == mClients.size()) {
            mLast = Clock::now();
            mHeard = 0;
            mAllHeard.ring();
        }
    }

    Stage& mStage;
    Doorbell mAllHeard;
    size_t mCallbacks = 0;
    /// How many have heard of the current report, and when.
    size_t mHeard = 0;
    Clock::time_point mFirst;
    Clock::time_point mLast;
    std::list<WlanWatcher> mClients;
};

}  // namespace

Reading measureFanOut(Stage& stage, benchmark::State& state) {
    Audience audience(stage);
    const auto sample = [&](size_t clients, std::vector<Clock::duration>& times) {
        audience.resize(clients);
        for (int report = 0; report < kReportsPerTurn; ++report) {
            times.push_back(audience.timeForEachClient());
        }
    };

    std::vector<Clock::duration> withFew;
    std::vector<Clock::duration> withMany;
    while (state.KeepRunning()) {
        sample(kFewClients, withFew);
        sample(kManyClients, withMany);
    }

    stage.require(audience.callbacks() == withFew.size() * (kFewClients + kManyClients),
                  "the clients heard of more reports than were sent");
    return {medianOf(withMany).count(), medianOf(withFew).count(),
            std::to_string(audience.callbacks()) + " callbacks"};
}

}  // namespace bench
