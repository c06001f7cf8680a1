#include "runtime/QuietWakeLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "android/WakeLock.h"
#include "runtime/VekMsg.h"

QuietWakeLock::QuietWakeLock(VekTimer& timer, Options options) : mTimer(timer), mOptions(options) {}

QuietWakeLock::~QuietWakeLock() {
    mTimer.removeTimedCallback(wakelockTimerId);
    release();
}

bool QuietWakeLock::acquire() {
    const std::lock_guard lock(mMutex);
    if (mHeld) {
        resetWakelockTimerRequest = true;
        return true;
    }
    mHeld = acquire_wake_lock(PARTIAL_WAKE_LOCK, mOptions.name) >= 0;
    if (!mHeld) {
        VEK_RELEASE_LOG(VEK_LOG_ERROR, mOptions.logModule,
                        "%s: failed to acquire wake lock [%d:%s]", mOptions.acquireOperation, errno,
                        strerror(errno));
    }
    return mHeld;
}

bool QuietWakeLock::release() {
    const std::lock_guard lock(mMutex);
    return releaseLocked();
}

bool QuietWakeLock::releaseLocked() {
    if (!mHeld) {
        return false;
    }
    if (release_wake_lock(mOptions.name) < 0) {
        mOptions.logReleaseFailure(mOptions.name);
        return false;
    }
    mHeld = false;
    return true;
}

void QuietWakeLock::startTimer() {
    // A timer that could not be added is tried again with the next indication.
    if (wakelockTimerId == VekTimer::kNoTimer || wakelockTimerId == VekTimer::kAddFailed) {
        wakelockTimerId = mTimer.addTimedCallback(kQuietPeriodMs, wakelockTimerExprCb, this);
    }
}

int QuietWakeLock::wakelockTimerExprCb(void* data) {
    auto* self = static_cast<QuietWakeLock*>(data);
    VEK_DEBUG_LOG(VEK_LOG_INFO, self ? self->mOptions.logModule : VEK_MODULE_COM,
                  "wakelock Timer expired");
    if (self == nullptr) {
        return VekTimer::kDone;
    }
    const std::lock_guard lock(self->mMutex);
    if (std::exchange(self->resetWakelockTimerRequest, false) || !self->releaseLocked()) {
        return VekTimer::kRepeat;
    }
    self->wakelockTimerId = VekTimer::kNoTimer;
    return VekTimer::kDone;
}
