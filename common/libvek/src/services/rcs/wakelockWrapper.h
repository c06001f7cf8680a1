#pragma once

#include <cstddef>
#include <mutex>

#include "runtime/VekTimer.h"

/// Keeps the device awake while the records of a comHandler wait. The end of a drain lets the lock
/// go; a safety timer is there for a lock that outlasts the drain. The timer ends with the first
/// period in which nothing was posted under the lock, so at most two periods after the last drain.
///
/// All wrappers use one kernel lock, which goes as soon as any of them lets it go.
class wakelockWrapper {
public:
    static constexpr long kSafetyPeriodMs = 1000;

    /// Takes the lock, or extends the safety timer by a period. Any thread: `timer` is only noted,
    /// and first used by startTimer().
    void acquireWakelock(VekTimer& timer);

    /// True only when this call let the lock go. Any thread.
    bool releaseWakelock();

    /// Between these two, neither finishDrain() nor the timer lets the lock go. Any thread.
    void addWaitingRecord();
    void removeWaitingRecord();

    /// Starts the safety timer when the lock is held without one. Loop thread.
    void startTimer();

    /// Lets the lock go unless records wait. Loop thread.
    void finishDrain();

    /// For a queue that goes away with its records: leaves neither lock nor timer. Loop thread.
    void reset();

    /// The timer's callback; `data` is the wrapper.
    static int wakelockTimerExprCb(void* data);

private:
    bool releaseLocked();

    /// Guards everything below.
    std::mutex mMutex;
    bool mHeld = false;
    VekTimer* mTimer = nullptr;
    int mTimerId = VekTimer::kNoTimer;
    /// In the timer's current period.
    size_t mPostsWhileHeld = 0;
    size_t mWaitingRecords = 0;
};
