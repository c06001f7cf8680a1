#include <gmock/gmock.h>

#include <algorithm>

#include "android/StandIn.h"
#include "services/rcs/comHandler.h"
#include "support/LogRecorder.h"
#include "support/Stepping.h"

namespace {

using standin::AndroidCall;
using testing::ElementsAre;

bool isAwake() {
    return standin::heldWakeLocks().contains("comHandler_wakeLock_");
}

struct Queue : comHandler<int> {
    using comHandler::comHandler;

    void handleEvent(int& record) override {
        EXPECT_TRUE(isAwake());
        handled.push_back(record);
        if (record == kPostsAnother) {
            // A post from inside the handler lands in the middle of a drain; 0 itself posts
            // nothing, so the chain ends there.
            postEvent(0);
        }
    }

    static constexpr int kPostsAnother = -1;
    std::vector<int> handled;
};

class SecondLoopTest : public testing::Test {
protected:
    bool hasTimer() const { return loop.timer.timeUntilNextEvent() != VekTimer::kNever; }

    LogRecorder log;
    SteppedLoop loop;
    // Built last, so the recorder catches the lines of its constructor, and destroyed first, while
    // the loop still exists.
    std::optional<Queue> queue{std::in_place, loop.com, loop.timer};
};

TEST_F(SecondLoopTest, AQueueIsAnnouncedBeforeTheLoopWatchesItAndNumberedAfter) {
    constexpr std::string_view kNumbered = "comHandler: ctor fd[";
    const std::vector<LogRecorder::DiagLine> lines = log.diagLines();
    const auto numbered = std::ranges::find_if(
        lines, [&](const LogRecorder::DiagLine& line) { return line.text.starts_with(kNumbered); });
    ASSERT_NE(numbered, lines.end());
    const std::string fd =
        numbered->text.substr(kNumbered.size(), numbered->text.find(']') - kNumbered.size());
    // The comma keeps descriptor 1 from matching 12.
    const std::string watched = "VekCom::addComEventHandler(int " + fd + ",";

    std::string steps;
    for (const LogRecorder::DiagLine& line : lines) {
        if (line.text == "comHandler ctor") {
            steps += 'a';
        } else if (line.text.starts_with(watched)) {
            steps += 'w';
        } else if (line.text.starts_with(kNumbered)) {
            steps += 'n';
        }
    }
    EXPECT_EQ(steps, "awn");
}

TEST_F(SecondLoopTest, OneDrainHandlesAllInOrderAndTheTimerEndsAfterAQuietPeriod) {
    for (const int record : {1, 2, 3}) {
        queue->postEvent(record);
    }
    EXPECT_TRUE(isAwake());
    EXPECT_FALSE(hasTimer()) << "a poster must not touch the loop's timer";

    loop.step();

    EXPECT_THAT(queue->handled, ElementsAre(1, 2, 3));
    EXPECT_EQ(log.count("comHandler:releasing wake"), 1);
    EXPECT_FALSE(isAwake());

    EXPECT_TRUE(loop.stepUntil([&] { return !hasTimer(); }));
    // The first post takes the lock; the two later ones count as activity, so the first expiry
    // repeats the timer and the second ends it.
    EXPECT_EQ(log.count("comHandler: wakelock Timer expired"), 2) << "the later posts count";

    queue->postEvent(4);
    loop.step();
    EXPECT_TRUE(hasTimer());
}

TEST_F(SecondLoopTest, WhatIsPostedDuringADrainWaitsForTheNextAndKeepsTheLock) {
    queue->postEvent(Queue::kPostsAnother);
    queue->postEvent(2);

    loop.step();
    EXPECT_THAT(queue->handled, ElementsAre(Queue::kPostsAnother, 2));
    EXPECT_TRUE(isAwake());

    loop.step();
    EXPECT_THAT(queue->handled, ElementsAre(Queue::kPostsAnother, 2, 0));
    EXPECT_EQ(log.count("comHandler:releasing wake"), 1);
    EXPECT_FALSE(isAwake());
}

TEST_F(SecondLoopTest, TheSafetyTimerLetsGoOfALockThatOutlastedItsDrain) {
    standin::setFailing(AndroidCall::WAKE_LOCK_RELEASE, true);
    queue->postEvent(1);
    loop.step();
    // Releasing works again, so the timer can do what the drain could not.
    standin::setFailing(AndroidCall::WAKE_LOCK_RELEASE, false);
    EXPECT_TRUE(log.contains("releaseWakelock: comHandler: release wakelock failed. "));
    EXPECT_TRUE(isAwake());

    EXPECT_TRUE(loop.stepUntil([] { return !isAwake(); }));
    EXPECT_EQ(log.count("comHandler: wakelock Timer expired"), 1);
    EXPECT_FALSE(hasTimer());
}

TEST_F(SecondLoopTest, NeitherADrainNorTheTimerLetsGoWhileARecordIsOnItsWay) {
    wakelockWrapper lock;
    lock.addWaitingRecord();
    lock.acquireWakelock(loop.timer);

    lock.finishDrain();
    // Called directly in place of waiting for the timer. The waiting record makes it repeat, just
    // as it made finishDrain() keep the lock.
    EXPECT_EQ(wakelockWrapper::wakelockTimerExprCb(&lock), VekTimer::kRepeat);
    EXPECT_TRUE(isAwake());

    lock.removeWaitingRecord();
    // The lock is already held, so this marks activity, which buys one more round of the timer.
    lock.acquireWakelock(loop.timer);
    EXPECT_EQ(wakelockWrapper::wakelockTimerExprCb(&lock), VekTimer::kRepeat) << "a post counts";
    EXPECT_EQ(wakelockWrapper::wakelockTimerExprCb(&lock), VekTimer::kDone);
    EXPECT_FALSE(isAwake());
    EXPECT_FALSE(lock.releaseWakelock());
}

TEST_F(SecondLoopTest, AQueueThatGoesAwayWithRecordsLetsGoOfItsLock) {
    queue->postEvent(1);
    // emplace() destroys the old queue, with its unhandled record, before it builds the new one.
    queue.emplace(loop.com, loop.timer);
    EXPECT_FALSE(isAwake());

    queue->postEvent(2);
    loop.step();
    EXPECT_THAT(queue->handled, ElementsAre(2));
    EXPECT_FALSE(isAwake());
}

}  // namespace
