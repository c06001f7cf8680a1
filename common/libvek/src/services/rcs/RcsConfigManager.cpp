// The manager's clients: who they are, and what they are told of the modem.
#include "services/rcs/RcsConfigManager.h"

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "services/rcs/RcsConfig.h"

using android::sp;
using android::wp;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

class RcsConfigManager::DeathRecipientListener : public hal::hidl_death_recipient {
public:
    explicit DeathRecipientListener(RcsConfigManager& manager) : mManager(manager) {}

    void serviceDied(uint64_t cookie, const wp<hal::IBase>& who) override {
        VEK_LOGD("RcsConfig service died. cookie:%d, who: %p", toInt(cookie),
                 static_cast<void*>(who.unsafe_get()));
        mManager.listenerDied(cookie);
    }

private:
    RcsConfigManager& mManager;
};

RcsConfigManager::RcsConfigManager(VekCom& com, VekTimer& timer, VekUmoSettings& settings)
    : Creatable("createRcsConfig_1_1"),
      comHandler(com, timer),
      mSettings(settings),
      mDeathRecipient(sp<DeathRecipientListener>::make(*this)) {
    VEK_LOGD("RcsConfigManager::Constructor");
    mSettings.registerServiceStatusListener(
        [this](ServiceStatus status) { serviceStatusCb(status); });
}

RcsConfigManager::~RcsConfigManager() {
    mSettings.deRegisterServiceStatusListener();
    for (const Listener& listener : listeners()) {
        listener->unlinkToDeath(mDeathRecipient);
    }
}

sp<hal::IBase> RcsConfigManager::createInstance(const hal::factory::Params& params) {
    const auto slotId = static_cast<int32_t>(params.slotId);
    const uint64_t cookie = hal::identityOf(params.token.get());
    const Listener listener = hal::rcs1_0::IRcsConfigListener::castFrom(params.token);
    const auto object = sp<RcsConfig>::make(*this, slotId);

    const std::lock_guard lock(mMutex);
    if (listener != nullptr && mListeners.emplace(cookie, listener).second) {
        listener->linkToDeath(mDeathRecipient, cookie);
    }
    std::erase_if(mInstances, [](const Instance& instance) { return !instance.object.promote(); });
    mInstances.push_back({object, slotId, cookie});
    VEK_LOGD("New RcsConfig Object %p, sp count = %d for slotid %d",
             static_cast<void*>(object.get()), object->getStrongCount(), slotId);
    postEvent({.type = ConfigCallbackData::Type::CREATE, .slotId = slotId});
    return object;
}

void RcsConfigManager::listenerDied(uint64_t cookie) {
    const std::lock_guard lock(mMutex);
    mListeners.erase(cookie);
    std::erase_if(mInstances,
                  [cookie](const Instance& instance) { return instance.listenerCookie == cookie; });
}

void RcsConfigManager::serviceStatusCb(ServiceStatus status) {
    VEK_LOGI("RcsConfigManager::serviceStatusCb service status event from umo client");
    switch (status) {
        case ServiceStatus::SERVICE_FOUND:
        case ServiceStatus::MODEM_DOWN:
            carrierConfigReady = false;
            modemServiceUp = false;
            break;
        case ServiceStatus::UP_WITH_CARRIER_CONFIG:
            carrierConfigReady = true;
            [[fallthrough]];
        case ServiceStatus::UP_WITHOUT_CARRIER_CONFIG:
            modemServiceUp = true;
            resumeClients();
            break;
    }
}

void RcsConfigManager::resumeClients() {
    for (const int32_t slotId : slotsInUse()) {
        subscribeSlot(slotId);
    }
    for (const Listener& listener : listeners()) {
        const bool delivered = listener->onReconfigNeeded().isOk();
        VEK_LOGD("Call onReconfigNeeded with status %s", outcomeText(delivered));
    }
}

std::set<int32_t> RcsConfigManager::slotsInUse() {
    const std::lock_guard lock(mMutex);
    std::set<int32_t> slots;
    for (const Instance& instance : mInstances) {
        if (instance.object.promote()) {
            slots.insert(instance.slotId);
        }
    }
    return slots;
}

std::vector<RcsConfigManager::Listener> RcsConfigManager::listeners() {
    const std::lock_guard lock(mMutex);
    std::vector<Listener> snapshot;
    snapshot.reserve(mListeners.size());
    for (const auto& [cookie, listener] : mListeners) {
        snapshot.push_back(listener);
    }
    return snapshot;
}
