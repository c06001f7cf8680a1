#pragma once

#include <array>
#include <ctime>
#include <vector>

/// Returns VekTimer::kDone, VekTimer::kRepeat, or a new delay in milliseconds.
using TimedEventCallback = int (*)(void* data);

/// Told when a new timer becomes the earliest, so that a waiting loop can shorten its wait.
class IVekTimerMonitor {
public:
    virtual void notifyDelayChange() = 0;
    virtual ~IVekTimerMonitor() = default;
};

/// The timers of one loop, on the boot-time clock. Only that loop's thread may use it.
class VekTimer {
public:
    /// Results of a callback: finished, or to run again after the same delay.
    static constexpr int kDone = -1;
    static constexpr int kRepeat = 0;

    /// Never the id of a timer: kNoTimer is for "none running", kAddFailed reports a failure.
    static constexpr int kNoTimer = 0;
    static constexpr int kAddFailed = -1;

    /// The time until the next event when there is none.
    static constexpr int kNever = -1;

    /// `timerMonitor` may be null.
    explicit VekTimer(IVekTimerMonitor* timerMonitor);

    /// Returns the timer's id, which it keeps when it is re-armed, or kAddFailed.
    int addTimedCallback(long delayMs, TimedEventCallback cb, void* data);

    /// A timer cannot remove itself while it runs; it ends by returning kDone.
    void removeTimedCallback(int id);

    /// In milliseconds, rounded up: 0 when an event is due, kNever when none is pending.
    int timeUntilNextEvent() const;

    /// Runs every event that is due.
    void processEvents();

    void log() const;

    static void addDelayToTimeval(long delayMs, timespec& time);
    /// -1, 0 or 1 as `left` is before, at or after `right`.
    static int cmpTimeSpec(const timespec& left, const timespec& right);
    static bool subTimeSpec(const timespec& left, const timespec& right, timespec& difference);
    static bool addTimeSpec(const timespec& left, const timespec& right, timespec& sum);

private:
    struct TimedEvent {
        static constexpr size_t kTextSize = 256;

        std::array<char, kTextSize> toString() const;

        int id;
        timespec expiry;
        TimedEventCallback cb;
        void* data;
        long delayMs;
    };

    static bool expiresLater(const TimedEvent& left, const TimedEvent& right);

    int getNextTimerId();
    void push(const TimedEvent& event);
    TimedEvent popEarliest();
    /// False when the clock cannot be read.
    bool rearm(TimedEvent event, int callbackResult);

    /// A heap with the earliest expiry in front.
    std::vector<TimedEvent> mEvents;
    IVekTimerMonitor* monitor;
    int lastId = kNoTimer;
};
