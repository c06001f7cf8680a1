// How an event starts, times out and ends.
#include "runtime/VekMsg.h"
#include "services/dds/SubManagerEvents.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr long kOperationTimeoutMs = 2000;

}  // namespace

void SubManagerImpl::enqueueEvent(std::unique_ptr<HalBaseEvent> event) {
    mEvents.post(std::move(event));
}

void SubManagerImpl::handleEvents(int fd, void* data) {
    startFromLoop(fd, data, "SubManagerImpl is NULL in handleEvents");
}

void SubManagerImpl::handleNextEvent(int fd, void* data) {
    startFromLoop(fd, data, "SubManagerImpl is NULL in handleNextEvent");
}

void SubManagerImpl::startFromLoop(int fd, void* data, const char* whenNull) {
    LoopSignal::acknowledge(fd, kLogModule);
    if (data == nullptr) {
        VEK_LOGE("%s", whenNull);
        return;
    }
    static_cast<SubManagerImpl*>(data)->startNextEvent();
}

void SubManagerImpl::startNextEvent() {
    if (mCurrent != nullptr) {
        return;
    }
    mCurrent =
        mPendingRestore != nullptr ? std::move(mPendingRestore) : mEvents.take().value_or(nullptr);
    if (mCurrent != nullptr) {
        handleEvent(this, mCurrent.get());
    }
}

void SubManagerImpl::handleEvent(SubManagerImpl* self, HalBaseEvent* event) {
    if (self == nullptr || event == nullptr) {
        VEK_LOGE("handleEvent: SubManagerImpl or evt is null");
        return;
    }
    switch (event->getVal()) {
        case SET_DYNAMIC_SUB_CHANGE:
            return self->start(static_cast<SetDynamicSubChangeEvent&>(*event));
        case SET_APP_PREFERENCES:
            return self->start(static_cast<SetAppPreferencesEvent&>(*event));
        case GET_APP_PREFERENCES:
            return self->start(static_cast<GetAppPreferencesEvent&>(*event));
        case CLEAR_APP_PREFERENCES:
            return self->start(static_cast<ClearAppPreferencesEvent&>(*event));
        case REG_FOR_DYNAMIC_SUB_CHANGES:
            return self->start(static_cast<RegForDynamicSubChangesEvent&>(*event));
        case RESTORE_APP_PREFERENCES:
            return self->start(static_cast<RestoreAppPreferencesEvent&>(*event));
        default:
            VEK_LOGE("Unknown SubManagerImpl event %u received", event->getVal());
            return self->eventComplete();
    }
}

void SubManagerImpl::start(const SetDynamicSubChangeEvent& event) {
    const bool accepted = mUmo.setDynamicDDSSwitch(event.enable);
    {
        const std::lock_guard lock(mFeatureMutex);
        --mPendingSwitches;
        if (accepted) {
            mFeatureOn = event.enable;
        }
    }
    if (accepted) {
        VEK_LOGD("setDynamicDdsSwitch SUCC");
        notifyDynamicDDSSwitchChange(event.enable);
    } else {
        VEK_LOGD("setDynamicDdsSwitch FAILED");
    }
    eventComplete();
}

void SubManagerImpl::start(const SetAppPreferencesEvent& event) {
    startTimer();
    if (!isFeatureOn()) {
        VEK_LOGD("Cannot process setEvent since DDS Feature is disabled");
        endSet(event, StatusCode::FAILED, "Dynamic DDS feature is not eanbled");
    } else if (mUmo.clearAppPreferences()) {
        VEK_LOGD("SetEvent: sending clearAppPreferences succeeded");
    } else {
        VEK_LOGD("SetEvent: sending clearAppPreferences failed");
        endSet(event, StatusCode::FAILED, "Cannot clear up previous modem preferences");
    }
}

void SubManagerImpl::start(const GetAppPreferencesEvent& event) {
    startTimer();
    if (event.needsFeature && !isFeatureOn()) {
        VEK_LOGD("Cannot process getEvent since DDS Feature is disabled");
        endGet(event, StatusCode::FAILED);
    } else if (mUmo.getAppList()) {
        VEK_LOGD("GetEvent: sending getAppList succeeded");
    } else {
        VEK_LOGD("GetEvent: sending getAppList failed");
        endGet(event, StatusCode::FAILED);
    }
}

void SubManagerImpl::start(const ClearAppPreferencesEvent& /*event*/) {
    startTimer();
    if (!isFeatureOn()) {
        VEK_LOGD("Cannot process clearEvent since DDS Feature is disabled");
        eventComplete();
    } else if (mUmo.clearAppPreferences()) {
        VEK_LOGD("ClearEvent: sending clearAppPreferences succeeded");
    } else {
        VEK_LOGD("ClearEvent: sending clearAppPreferences failed");
        eventComplete();
    }
}

void SubManagerImpl::start(const RegForDynamicSubChangesEvent& event) {
    addSubscriber(event.callback);
    if (isFeatureOn()) {
        notifyDynamicDDSSwitchChange(true);
    }
    eventComplete();
}

void SubManagerImpl::start(const RestoreAppPreferencesEvent& /*event*/) {
    startTimer();
    if (mUmo.clearAppPreferences()) {
        VEK_LOGD("restoreEvent: sending clearAppPreferences succeeded");
    } else {
        VEK_LOGD("restoreEvent: sending clearAppPreferences failed");
        eventComplete();
    }
}

void SubManagerImpl::startTimer() {
    mTimerId = mTimer.addTimedCallback(kOperationTimeoutMs, timerExpireCallback, this);
}

void SubManagerImpl::stopTimer() {
    if (mTimerId != VekTimer::kNoTimer) {
        mTimer.removeTimedCallback(std::exchange(mTimerId, VekTimer::kNoTimer));
    }
}

int SubManagerImpl::timerExpireCallback(void* data) {
    VEK_LOGD("SubManagerImpl: Timer expired!");
    auto* self = static_cast<SubManagerImpl*>(data);
    if (self == nullptr || self->mCurrent == nullptr) {
        return VekTimer::kDone;
    }
    self->mTimerId = VekTimer::kNoTimer;
    if (const auto* set = self->current<SetAppPreferencesEvent>()) {
        self->endSet(*set, StatusCode::FAILED, "Operation Timer expired");
    } else if (const auto* get = self->current<GetAppPreferencesEvent>()) {
        self->endGet(*get, StatusCode::FAILED);
    } else {
        // A Clear or a Restore: nobody waits for an answer, but the queue does.
        VEK_LOGE("Error: timer expired for unknown event");
        self->eventComplete();
    }
    return VekTimer::kDone;
}

void SubManagerImpl::endSet(const SetAppPreferencesEvent& event, StatusCode status,
                            const std::string& reason) {
    // The event is over once it is answered, so its timer goes first.
    stopTimer();
    notifySetAppPreferences(event, status, reason);
    eventComplete();
}

void SubManagerImpl::endGet(const GetAppPreferencesEvent& event, StatusCode status) {
    stopTimer();
    notifyGetAppPreferences(event, status);
    eventComplete();
}

void SubManagerImpl::eventComplete() {
    stopTimer();
    mCurrent.reset();
    if (mPendingRestore != nullptr || mEvents.size() > 0) {
        mNextSignal.raise();
    }
}

void SubManagerImpl::eventCompleteAndStartRestore(std::unique_ptr<HalBaseEvent> restore) {
    mPendingRestore = std::move(restore);
    eventComplete();
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
