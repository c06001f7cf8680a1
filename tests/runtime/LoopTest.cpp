/*
 * Drives the event loop by hand and counts which callbacks it makes. Tests register descriptors
 * with com and timers with timer, then let the loop run through step(), stepUntil() or
 * processEvents() on the test's own thread; other threads only wake it or post mail. Many cases
 * are about changes made in the middle of a step, when events already collected may refer to
 * handlers that are gone. The wake lock tests at the end build on the same timer.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <climits>
#include <functional>
#include <thread>

#include "android/StandIn.h"
#include "runtime/Mailbox.h"
#include "runtime/QuietWakeLock.h"
#include "support/Stepping.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// F_GETFD fails for a closed number. The answer is meaningful only while nothing else has reused
// that number.
bool isOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

// An eventfd that starts at 1 is readable at once, so its watcher has an event waiting in the next
// step.
UniqueFd readyDescriptor() {
    return UniqueFd(eventfd(1, EFD_NONBLOCK));
}

/// Counts the callbacks of one descriptor.
struct Watcher {
    // The loop keeps a bare pointer to this Watcher, which must therefore stay in place while the
    // handler is registered.
    bool watch(VekCom& com, int fd) {
        const auto read = [](int readFd, void* data) {
            // Comes before onRead, which may remove the handler or put another file behind the
            // number.
            VekCom::clearRead(readFd, nullptr);
            auto& self = *static_cast<Watcher*>(data);
            ++self.reads;
            self.onRead();
        };
        const auto closed = [](int, void* data) { ++static_cast<Watcher*>(data)->closes; };
        return com.addComEventHandler(fd, read, this, closed, EPOLLIN);
    }

    int reads = 0;
    int closes = 0;
    std::function<void()> onRead = [] {};
};

class LoopTest : public testing::Test, protected SteppedLoop {
protected:
    using Action = std::function<int()>;

    // The timer takes a plain function and a pointer, so the action is stored here and its address
    // handed over as the data.
    int after(long delayMs, Action action) {
        const auto run = [](void* data) { return (*static_cast<Action*>(data))(); };
        return timer.addTimedCallback(delayMs, run, &mActions.emplace_back(std::move(action)));
    }

private:
    // A deque does not move its elements when it grows at the end. In a vector, growth would leave
    // the timer with dangling pointers.
    std::deque<Action> mActions;
};

TEST_F(LoopTest, ServesADescriptorUntilItsHandlerIsRemovedAndLeavesItOpen) {
    const UniqueFd fd = readyDescriptor();
    Watcher first;
    Watcher second;
    ASSERT_TRUE(first.watch(com, fd.get()));
    // A descriptor has one handler at a time; the second is refused and the first stays in place.
    EXPECT_FALSE(second.watch(com, fd.get()));
    step();

    com.removeComEventHandler(fd.get());
    // Makes the descriptor readable again, so a handler that was still registered would be called
    // a second time.
    eventfd_write(fd.get(), 1);
    step();

    EXPECT_EQ(first.reads, 1);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.reads, 0);
    EXPECT_TRUE(isOpen(fd.get()));
    EXPECT_FALSE(VekCom::isApprovedFd(fd.get()));
}

TEST_F(LoopTest, ADescriptorThatItsCloseCallbackWatchesAgainIsServed) {
    const UniqueFd fd = readyDescriptor();
    struct Rewatch {
        VekCom& com;
        Watcher next;
        bool added = false;
    } rewatch{com, {}};
    // Runs while the removal is still in progress. The new registration must not be swept away
    // with the old one.
    const auto closed = [](int closedFd, void* data) {
        auto& self = *static_cast<Rewatch*>(data);
        self.added = self.next.watch(self.com, closedFd);
    };
    ASSERT_TRUE(com.addComEventHandler(fd.get(), VekCom::clearRead, &rewatch, closed, EPOLLIN));

    com.removeComEventHandler(fd.get());
    step();

    EXPECT_TRUE(rewatch.added);
    EXPECT_EQ(rewatch.next.reads, 1);
    EXPECT_TRUE(VekCom::isApprovedFd(fd.get()));
    com.removeComEventHandler(fd.get());
    EXPECT_EQ(rewatch.next.closes, 1);
}

TEST_F(LoopTest, ADescriptorThatEpollRefusesIsNotStored) {
    // epoll does not support /dev/null and refuses to add it.
    const UniqueFd unpollable(open("/dev/null", O_RDONLY));
    Watcher watcher;
    EXPECT_FALSE(watcher.watch(com, unpollable.get()));
    EXPECT_FALSE(VekCom::isApprovedFd(unpollable.get()));

    const UniqueFd ready = readyDescriptor();
    // Puts a pollable file behind the same number. A record left over from the refused attempt
    // would make the second watch() fail as a duplicate.
    dup2(ready.get(), unpollable.get());
    EXPECT_TRUE(watcher.watch(com, unpollable.get()));
}

TEST_F(LoopTest, ClosesADescriptorThatHangsUpOrIsNotApprovedWithoutReadingIt) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    // Ownership is given up because the loop is expected to close this descriptor itself.
    const int unapproved = readyDescriptor().release();
    Watcher watcher;
    watcher.watch(com, ends[0]);
    watcher.watch(com, unapproved);
    VekCom::remApprovedFd(unapproved);
    // With a byte waiting, the socket is readable as well as hung up, so zero reads show that the
    // hangup takes precedence.
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    close(ends[1]);

    step();

    EXPECT_EQ(watcher.reads, 0);
    EXPECT_EQ(watcher.closes, 2);
    EXPECT_FALSE(isOpen(ends[0]));
    EXPECT_FALSE(isOpen(unapproved));
}

TEST_F(LoopTest, SkipsTheEventOfADescriptorThatATimerRemovedInTheSameStep) {
    const UniqueFd fd = readyDescriptor();
    Watcher watcher;
    watcher.watch(com, fd.get());
    // The timer is due in the same step in which the descriptor is ready. It runs first, and the
    // event must then find no handler.
    after(0, [&] {
        com.removeComEventHandler(fd.get());
        return VekTimer::kDone;
    });

    step();

    EXPECT_EQ(watcher.reads, 0);
    EXPECT_TRUE(isOpen(fd.get()));
}

TEST_F(LoopTest, AStaleEventDoesNotReachTheNextOwnerOfTheNumber) {
    const UniqueFd first = readyDescriptor();
    const UniqueFd reused = readyDescriptor();
    const UniqueFd quiet(eventfd(0, EFD_NONBLOCK));
    Watcher remover;
    Watcher oldOwner;
    Watcher newOwner;
    remover.watch(com, first.get());
    oldOwner.watch(com, reused.get());
    // Both descriptors are ready in one step. While the first is served, the second number passes
    // to a new owner whose file has nothing to read, so any callback for it could only come from
    // the stale event. The test needs first to be served before reused.
    remover.onRead = [&] {
        com.removeComEventHandler(reused.get());
        dup2(quiet.get(), reused.get());
        newOwner.watch(com, reused.get());
    };

    step();

    EXPECT_EQ(remover.reads, 1);
    EXPECT_EQ(oldOwner.reads + newOwner.reads + newOwner.closes, 0);
}

TEST_F(LoopTest, AWakeFromAnotherThreadEndsOneWaitAndNotTheNext) {
    const std::jthread waker([this] { com.wake(); });
    // No timer is set and the wait has no limit, so only the wake can end it.
    com.processEvents(VekTimer::kNever, timer);

    after(50, [] { return VekTimer::kDone; });
    // A leftover wake would end this wait early, with the 50 ms timer still pending.
    com.processEvents(timer.timeUntilNextEvent(), timer);
    EXPECT_EQ(timer.timeUntilNextEvent(), VekTimer::kNever) << "the wait ended before the timer";
}

TEST_F(LoopTest, RunsTimersInOrderOfExpiryExceptThoseRemoved) {
    std::vector<long> fired;
    const auto add = [&](long delayMs) {
        return after(delayMs, [&fired, delayMs] {
            fired.push_back(delayMs);
            return VekTimer::kDone;
        });
    };
    add(600);
    // Would be the earliest of all; its absence from the result shows that the removal worked.
    const int removed = add(0);
    add(1);
    add(300);
    timer.removeTimedCallback(removed);

    while (timer.timeUntilNextEvent() != VekTimer::kNever) {
        com.processEvents(timer.timeUntilNextEvent(), timer);
    }
    EXPECT_THAT(fired, ElementsAre(1, 300, 600));
    // A timer without a callback is refused.
    EXPECT_EQ(timer.addTimedCallback(0, nullptr, nullptr), VekTimer::kAddFailed);
}

TEST_F(LoopTest, ACallbacksResultDecidesWhenItRunsAgainEvenIfItRemovedItself) {
    // The delay is 0, so kRepeat makes the timer due again at once, and so does the negative
    // result. One processEvents() call therefore uses up all three results, and the last one sets
    // the next run an hour ahead.
    std::deque<int> results = {VekTimer::kRepeat, -7, 3'600'000};
    int id = VekTimer::kNoTimer;
    id = after(0, [&] {
        // Removing itself while it runs does not cancel the timer; the value returned afterwards
        // decides.
        timer.removeTimedCallback(id);
        const int result = results.front();
        results.pop_front();
        return result;
    });

    timer.processEvents();

    EXPECT_THAT(results, IsEmpty());
    EXPECT_NEAR(timer.timeUntilNextEvent(), 3'600'000, 60'000);
    // The id is still the one from the first registration, even after the repeats.
    timer.removeTimedCallback(id);
    EXPECT_EQ(timer.timeUntilNextEvent(), VekTimer::kNever);
}

TEST_F(LoopTest, TheWaitForAFarTimerSaturates) {
    // 30 days are 2,592,000,000 ms, more than the 2,147,483,647 that an int holds.
    const std::chrono::milliseconds month = std::chrono::days(30);
    after(month.count(), [] { return VekTimer::kDone; });
    EXPECT_EQ(timer.timeUntilNextEvent(), INT_MAX);
}

TEST(VekTimerTest, TellsItsMonitorOnlyOfANewEarliestTimer) {
    struct Monitor : IVekTimerMonitor {
        void notifyDelayChange() override { ++calls; }
        int calls = 0;
    } monitor;
    VekTimer timer(&monitor);
    std::vector<int> callsAfterEach;
    // The first timer is the earliest by default, the second is later and goes unreported, and the
    // third moves the deadline forward, hence 1, 1, 2.
    for (const long delayMs : {500'000, 900'000, 100'000}) {
        timer.addTimedCallback(
            delayMs, [](void*) { return VekTimer::kDone; }, nullptr);
        callsAfterEach.push_back(monitor.calls);
    }
    EXPECT_THAT(callsAfterEach, ElementsAre(1, 1, 2));
}

TEST_F(LoopTest, AMailboxDeliversWhatManyThreadsPostOnceAndInTheirOrder) {
    constexpr int kSenders = 4;
    constexpr int kPostsEach = 2000;
    struct Receiver {
        static void onMail(int fd, void* data) {
            auto& self = *static_cast<Receiver*>(data);
            // The signal is acknowledged before the mailbox is emptied. In the opposite order, a
            // post between the two steps could lose its signal and stay unread.
            LoopSignal::acknowledge(fd, VEK_MODULE_COM);
            while (const auto mail = self.mailbox.take()) {
                // received holds the serial expected next from each sender, so a lost, repeated or
                // reordered mail fails here.
                EXPECT_EQ(mail->second, self.received[mail->first]++);
            }
        }
        Mailbox<std::pair<int, int>> mailbox;
        std::vector<int> received = std::vector<int>(kSenders);
    } receiver = {{com, Receiver::onMail, &receiver, {VEK_MODULE_COM}}};

    // Declared after the receiver, so the threads are joined before the mailbox they post to is
    // destroyed.
    std::vector<std::jthread> senders;
    for (int sender = 0; sender < kSenders; ++sender) {
        senders.emplace_back([&, sender] {
            for (int serial = 0; serial < kPostsEach; ++serial) {
                receiver.mailbox.post({sender, serial});
            }
        });
    }
    EXPECT_TRUE(stepUntil([&] { return receiver.received == std::vector(kSenders, kPostsEach); }));
}

class QuietWakeLockTest : public LoopTest {
protected:
    static bool isHeld() { return standin::heldWakeLocks().contains("quiet"); }

    /// Runs the timer's callback as if a period had passed.
    int expire() { return QuietWakeLock::wakelockTimerExprCb(&lock); }

    // Static, because the failure callback in the lock's settings captures nothing.
    static inline int releaseFailures = 0;
    QuietWakeLock lock{timer,
                       {"quiet", VEK_MODULE_UMO, "take", [](const char*) { ++releaseFailures; }}};
};

TEST_F(QuietWakeLockTest, IsLetGoByItsTimerAfterAWholePeriodWithoutAcquisitions) {
    const auto start = std::chrono::steady_clock::now();
    // Repeated acquisitions do not add up: a single expiry of the timer has to let go of the lock.
    for (int indication = 0; indication < 3; ++indication) {
        lock.acquire();
        lock.startTimer();
    }
    ASSERT_TRUE(isHeld());

    ASSERT_TRUE(stepUntil([] { return !isHeld(); }));
    // start was taken before the first acquisition, so the lock was kept for at least the two
    // seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(timer.timeUntilNextEvent(), VekTimer::kNever);
}

TEST_F(QuietWakeLockTest, TriesAgainWhenThePlatformFails) {
    standin::setFailing(standin::AndroidCall::WAKE_LOCK_ACQUIRE, true);
    // A failed attempt must not be remembered as held, or the next acquire() would never reach the
    // platform.
    EXPECT_FALSE(lock.acquire());
    standin::setFailing(standin::AndroidCall::WAKE_LOCK_ACQUIRE, false);
    EXPECT_TRUE(lock.acquire());

    standin::setFailing(standin::AndroidCall::WAKE_LOCK_RELEASE, true);
    // After a failed release the timer has to keep running, since its next expiry is what tries
    // again.
    EXPECT_EQ(expire(), VekTimer::kRepeat);
    EXPECT_EQ(releaseFailures, 1);
    EXPECT_TRUE(isHeld());

    standin::setFailing(standin::AndroidCall::WAKE_LOCK_RELEASE, false);
    EXPECT_EQ(expire(), VekTimer::kDone);
    EXPECT_FALSE(isHeld());
}

}  // namespace
