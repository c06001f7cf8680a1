#pragma once

#include <mutex>

#include "runtime/VekLog.h"
#include "runtime/VekTimer.h"

/// Keeps the device awake from the first of a burst of indications until one whole period has
/// passed without another. The thread that receives an indication calls acquire(); the loop that
/// handles it calls startTimer().
class QuietWakeLock {
public:
    static constexpr long kQuietPeriodMs = 1000;

    struct Options {
        const char* name;
        VekLogModule logModule;
        /// The operation named when the lock cannot be taken.
        const char* acquireOperation;
        /// Each owner has its own words for this.
        void (*logReleaseFailure)(const char* name);
    };

    QuietWakeLock(VekTimer& timer, Options options);
    /// Withdraws the timer and lets the lock go. Loop thread.
    ~QuietWakeLock();

    QuietWakeLock(const QuietWakeLock&) = delete;
    QuietWakeLock& operator=(const QuietWakeLock&) = delete;

    /// Takes the lock, or extends the hold by a period; false when that failed. Any thread.
    bool acquire();

    /// True only when this call let the lock go. Any thread.
    bool release();

    /// Starts the timer unless it runs. It ends when it has let the lock go. Loop thread.
    void startTimer();

    /// The timer's callback; `data` is the QuietWakeLock.
    static int wakelockTimerExprCb(void* data);

private:
    bool releaseLocked();

    VekTimer& mTimer;
    const Options mOptions;
    int wakelockTimerId = VekTimer::kNoTimer;

    /// Guards the two below.
    std::mutex mMutex;
    bool mHeld = false;
    bool resetWakelockTimerRequest = false;
};
