#include "services/rcs/wakelockWrapper.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "android/WakeLock.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr char kWakeLockName[] = "comHandler_wakeLock_";

}  // namespace

void wakelockWrapper::acquireWakelock(VekTimer& timer) {
    const std::lock_guard lock(mMutex);
    VEK_RELEASE_LOGI("comHandler:acquireWakelock");
    mTimer = &timer;
    if (std::exchange(mHeld, true)) {
        ++mPostsWhileHeld;
    } else if (acquire_wake_lock(PARTIAL_WAKE_LOCK, kWakeLockName) < 0) {
        VEK_LOGE("%s: comHandler: failed to acquire wake lock [%d:%s]", "acquireWakelock", errno,
                 strerror(errno));
    }
}

bool wakelockWrapper::releaseWakelock() {
    const std::lock_guard lock(mMutex);
    return releaseLocked();
}

void wakelockWrapper::addWaitingRecord() {
    const std::lock_guard lock(mMutex);
    ++mWaitingRecords;
}

void wakelockWrapper::removeWaitingRecord() {
    const std::lock_guard lock(mMutex);
    --mWaitingRecords;
}

void wakelockWrapper::startTimer() {
    const std::lock_guard lock(mMutex);
    // A timer that could not be added is tried again with the next drain.
    if (mHeld && (mTimerId == VekTimer::kNoTimer || mTimerId == VekTimer::kAddFailed)) {
        mTimerId = mTimer->addTimedCallback(kSafetyPeriodMs, wakelockTimerExprCb, this);
    }
}

void wakelockWrapper::finishDrain() {
    const std::lock_guard lock(mMutex);
    if (mWaitingRecords == 0) {
        releaseLocked();
    }
}

void wakelockWrapper::reset() {
    const std::lock_guard lock(mMutex);
    mWaitingRecords = 0;
    mPostsWhileHeld = 0;
    releaseLocked();
    if (mTimerId != VekTimer::kNoTimer) {
        mTimer->removeTimedCallback(std::exchange(mTimerId, VekTimer::kNoTimer));
    }
}

int wakelockWrapper::wakelockTimerExprCb(void* data) {
    VEK_RELEASE_LOGI("comHandler: wakelock Timer expired");
    auto* self = static_cast<wakelockWrapper*>(data);
    if (self == nullptr) {
        return VekTimer::kDone;
    }
    const std::lock_guard lock(self->mMutex);
    if (std::exchange(self->mPostsWhileHeld, 0) > 0 || (self->mHeld && self->mWaitingRecords > 0)) {
        return VekTimer::kRepeat;
    }
    self->releaseLocked();
    self->mTimerId = VekTimer::kNoTimer;
    return VekTimer::kDone;
}

bool wakelockWrapper::releaseLocked() {
    VEK_RELEASE_LOGI("comHandler:releaseWakelock");
    if (!mHeld) {
        return false;
    }
    VEK_RELEASE_LOGI("comHandler:releasing wake");
    if (release_wake_lock(kWakeLockName) < 0) {
        VEK_LOGE("%s: comHandler: release wakelock failed. ", "releaseWakelock");
        return false;
    }
    mHeld = false;
    return true;
}
