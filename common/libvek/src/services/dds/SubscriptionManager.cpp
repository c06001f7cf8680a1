#include "services/dds/SubscriptionManager.h"

#include "runtime/VekMsg.h"
#include "services/ClientDeathRecipient.h"
#include "services/dds/SubManagerImpl.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

class SubscriptionManager::DeathRecipient : public ClientDeathRecipient<SubscriptionManager> {
    void logDeath(int cookie, const void* who) const override {
        VEK_LOGD("Subscription Manager died. cookie:%d, who: %p", cookie, who);
    }
};

SubscriptionManager::SubscriptionManager(SubManagerImpl& impl)
    : mDeathRecipient(sp<DeathRecipient>::make()), mImpl(impl) {}

SubscriptionManager::~SubscriptionManager() = default;

void SubscriptionManager::connect(const sp<IBase>& token) {
    VEK_LOGD("New Subscription Manager %p, sp count = %d", this, getStrongCount());
    mImpl.addService(this, token);
    mDeathRecipient->watch(token, *this);
}

void SubscriptionManager::clientDied() {
    mImpl.removeService(this);
}

Return<StatusCode> SubscriptionManager::setDynamicSubscriptionChange(bool enable) {
    return mImpl.setDynamicSubscriptionChange(this, enable);
}

Return<StatusCode> SubscriptionManager::setAppPreferences(
    const hidl_vec<SubscriptionConfig>& preferences,
    const sp<ISetAppPreferencesCallback>& callback) {
    return mImpl.setAppPreferences(this, preferences, callback);
}

Return<StatusCode> SubscriptionManager::getAppPreferences(
    const sp<IGetAppPreferencesCallback>& callback) {
    return mImpl.getAppPreferences(this, callback);
}

Return<StatusCode> SubscriptionManager::clearAppPreferences() {
    return mImpl.clearAppPreferences(this);
}

Return<StatusCode> SubscriptionManager::registerForDynamicSubChanges(
    const sp<IDddsCallback>& callback) {
    return mImpl.registerForDynamicSubChanges(this, callback);
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
