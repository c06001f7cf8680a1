#include <gtest/gtest.h>

#include "Vek.h"
#include "sim/device/Inbox.h"
#include "support/RunningDaemon.h"

namespace {

TEST(VekTest, TheMainLoopServesATimerWhileNothingElseHappens) {
    static sim::Inbox<bool> fired;
    RunningDaemon daemon;
    daemon.onMainThread([&] {
        const auto fire = [](void*) {
            fired.put(true);
            return VekTimer::kDone;
        };
        daemon.vek().getTimer().addTimedCallback(20, fire, nullptr);
    });
    EXPECT_TRUE(fired.next());
}

TEST(VekTest, ConvertsBetweenClocksAndSeconds) {
    constexpr int kNoSuchClock = 12345;
    EXPECT_EQ(Vek::getClockTime(kNoSuchClock), 0.0);
    EXPECT_NEAR(Vek::getClockTime(CLOCK_REALTIME), static_cast<double>(time(nullptr)), 5.0);

    timespec converted{};
    Vek::doubleToTimespec(1.25, converted);
    EXPECT_EQ(converted.tv_sec, 1);
    EXPECT_EQ(converted.tv_nsec, 250'000'000);
}

}  // namespace
