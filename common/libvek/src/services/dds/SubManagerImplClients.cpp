// The calls back to clients, and the deaths of their callbacks.
#include <cinttypes>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "services/dds/SubManagerEvents.h"
#include "services/dds/SubManagerTransposer.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

void SubManagerImpl::CallbackDeathRecipient::serviceDied(uint64_t cookie, const wp<IBase>& who) {
    VEK_LOGD("callback died. cookie:%llu, who: %p", static_cast<unsigned long long>(cookie),
             who.unsafe_get());
    if (mKind == Kind::REQUEST) {
        mImpl.mPendingCallbacks.markDead(cookie);
    } else {
        mImpl.removeSubscriber(cookie);
    }
}

void SubManagerImpl::notifySetAppPreferences(const SetAppPreferencesEvent& event, StatusCode status,
                                             const std::string& reason) {
    const uint64_t cookie = hal::identityOf(event.callback.get());
    if (event.callback == nullptr) {
        VEK_LOGE("Error: notifySetAppPreferences has no callback");
    } else if (mPendingCallbacks.isDead(cookie)) {
        VEK_LOGD("Set preference callback with cookie %" PRIu64 " is dead", cookie);
    } else {
        event.callback->onResult(status, reason);
    }
    mPendingCallbacks.remove(event.callback);
}

void SubManagerImpl::notifyGetAppPreferences(const GetAppPreferencesEvent& event,
                                             StatusCode status) {
    const uint64_t cookie = hal::identityOf(event.callback.get());
    if (event.callback == nullptr) {
        VEK_LOGD("notifyGetAppPreferences has no callback");
    } else if (mPendingCallbacks.isDead(cookie)) {
        VEK_LOGD("Get preference callback with cookie %" PRIu64 " is dead", cookie);
    } else {
        event.callback->onResult(status, transpose(event.preferences));
    }
    mPendingCallbacks.remove(event.callback);
}

void SubManagerImpl::notifyDynamicDDSSwitchChange(bool enable) const {
    for (const auto& [cookie, subscriber] : getSubscribers()) {
        const bool delivered = subscriber->onFeatureAvailable(enable).isOk();
        VEK_LOGD("Call onFeatureAvailable(enable = %d)with status %s", enable,
                 outcomeText(delivered));
    }
}

void SubManagerImpl::processCurrentDDS(SubscriptionType subscription) {
    const uint32_t slot = static_cast<uint32_t>(subscription) - 1;
    for (const auto& [cookie, subscriber] : getSubscribers()) {
        const bool delivered = subscriber->onSubChanged(slot).isOk();
        VEK_LOGD("Call onSubChanged with slotId %u: status %s", slot, outcomeText(delivered));
    }
}

void SubManagerImpl::addSubscriber(const sp<IDddsCallback>& subscriber) {
    if (subscriber == nullptr) {
        return;
    }
    const uint64_t cookie = hal::identityOf(subscriber.get());
    {
        const std::lock_guard lock(mSubscribersMutex);
        if (!mSubscribers.try_emplace(cookie, subscriber).second) {
            return;
        }
    }
    // Linked only now: a death heard while the request was still queued would have found nothing
    // to remove, and the subscriber would have stayed for ever.
    if (!subscriber->linkToDeath(mSubscriberDeathRecipient, cookie)) {
        removeSubscriber(cookie);
    }
}

void SubManagerImpl::removeSubscriber(uint64_t cookie) {
    const std::lock_guard lock(mSubscribersMutex);
    mSubscribers.erase(cookie);
}

std::map<uint64_t, sp<IDddsCallback>> SubManagerImpl::getSubscribers() const {
    const std::lock_guard lock(mSubscribersMutex);
    return mSubscribers;
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
