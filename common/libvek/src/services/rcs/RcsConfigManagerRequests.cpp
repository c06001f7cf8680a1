// A client's request: queued on the HIDL thread, judged and passed on by the second loop.
#include <utility>

#include "runtime/VekMsg.h"
#include "services/rcs/RcsConfigManager.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

using Type = ConfigCallbackData::Type;

/// Slots count from 1 and subscriptions from 0. A client can give any number as its slot.
int subscriptionOf(int32_t slotId) {
    return slotId > 0 ? slotId - 1 : VekUmoSettings::kNoSubscription;
}

}  // namespace

void RcsConfigManager::setRcsConfig(ResultCallback cb, int slotId,
                                    const hal::rcs1_0::Container& config) {
    postEvent(
        {.type = Type::SET_CONFIG, .slotId = slotId, .container = config, .setCb = std::move(cb)});
}

void RcsConfigManager::setRcsSettings(ResultCallback cb, int slotId, const SettingsData& data) {
    postEvent({.type = Type::SET_SETTINGS,
               .slotId = slotId,
               .settingsData = data,
               .setCb = std::move(cb)});
}

void RcsConfigManager::getRcsSettings(RecordCallback cb, int slotId, const SettingsId& id) {
    postEvent({.type = Type::GET_SETTINGS,
               .slotId = slotId,
               .settingsId = toInt(id),
               .getCb = std::move(cb)});
}

void RcsConfigManager::registerForRcsSettingsChange(RecordCallback cb, int slotId,
                                                    const SettingsId& id, ListenerOwner owner) {
    postEvent({.type = Type::REGISTER_FOR_CHANGE,
               .slotId = slotId,
               .settingsId = toInt(id),
               .getCb = std::move(cb),
               .listenerOwner = owner});
}

void RcsConfigManager::deregisterForRcsSettingsChange(int slotId, const SettingsId& id,
                                                      uint64_t client) {
    postEvent({.type = Type::DEREGISTER_FOR_CHANGE,
               .slotId = slotId,
               .settingsId = toInt(id),
               .listenerOwner = {.client = client}});
}

void RcsConfigManager::changeCallbackDied(uint64_t changeCallback) {
    postEvent({.type = Type::CHANGE_CALLBACK_DIED, .listenerOwner = {.callback = changeCallback}});
}

void RcsConfigManager::handleEvent(ConfigCallbackData& record) {
    VEK_LOGI("RcsConfigManager::handleEvent Switched to VekUmo thread");
    switch (record.type) {
        case Type::CREATE:
            return handleCreate(record);
        case Type::SET_CONFIG:
            return handleSetConfig(record);
        case Type::SET_SETTINGS:
            return handleSetSettings(record);
        case Type::GET_SETTINGS:
            return handleGetSettings(record);
        case Type::REGISTER_FOR_CHANGE:
            return handleRegister(record);
        case Type::DEREGISTER_FOR_CHANGE:
            return handleDeregister(record);
        case Type::CHANGE_CALLBACK_DIED:
            return mSettings.dropListenersOf(record.listenerOwner.callback);
    }
    VEK_LOGD("Config callback event not supported : %d", toInt(record.type));
}

void RcsConfigManager::handleCreate(const ConfigCallbackData& record) {
    if (!modemServiceUp) {
        VEK_LOGD("RcsConfigManager::handleEvent cannot create, modem service is not up");
        return;
    }
    subscribeSlot(record.slotId);
}

void RcsConfigManager::subscribeSlot(int32_t slotId) {
    if (!VekUmoSettings::isSubscription(subscriptionOf(slotId))) {
        VEK_LOGE("RcsConfigManager::handleEvent invalid sub: %d", slotId);
        return;
    }
    VEK_LOGD("RcsConfigManager::handleEvent subscribing to new sub");
    const bool subscribed = mSettings.subscribeToSub(subscriptionOf(slotId));
    VEK_LOGD("RcsConfigManager::handleEvent subscribe to sub returned %d", subscribed);
}

void RcsConfigManager::handleSetConfig(ConfigCallbackData& record) {
    if (!carrierConfigReady) {
        VEK_LOGD("RcsConfigManager::handleEvent cannot set rcs config, modem service is not up");
        answerIfAsked(record.setCb, false);
        return;
    }
    mSettings.sendRcsConfig(std::move(record.setCb), subscriptionOf(record.slotId),
                            std::move(record.container.config), record.container.isCompressed);
    VEK_LOGD("RcsConfigManger::handleEvent call to sendRcsConfig on umo was: %s", "successful");
}

void RcsConfigManager::handleSetSettings(ConfigCallbackData& record) {
    if (!modemServiceUp) {
        VEK_LOGD("RcsConfigManager::handleEvent cannot set rcs settings, modem service is not up");
        answerIfAsked(record.setCb, false);
        return;
    }
    VEK_LOGE("Before calling settingsData");
    rcs_settings_data_s request;
    if (!convertSetReqDataToUmo(std::move(record.settingsData), &request)) {
        VEK_LOGE("Not sending request message to modem");
        answerIfAsked(record.setCb, false);
        return;
    }
    mSettings.sendRcsSettings(std::move(record.setCb), subscriptionOf(record.slotId), request.msgId,
                              std::move(request.buffer));
}

void RcsConfigManager::handleGetSettings(ConfigCallbackData& record) {
    if (!modemServiceUp) {
        VEK_LOGD("RcsConfigManager::handleEvent cannot set rcs settings, modem service is not up");
        answerIfAsked(record.getCb, record.settingsId, nullptr);
        return;
    }
    VEK_LOGE("Before calling settingsData in get %d", record.settingsId);
    rcs_settings_data_s request;
    if (!convertReceiveRespDataToUmo(record.settingsId, &request)) {
        VEK_LOGE("Not sending request message to modem");
        answerIfAsked(record.getCb, record.settingsId, nullptr);
        return;
    }
    mSettings.receiveRcsSettings(std::move(record.getCb), subscriptionOf(record.slotId),
                                 request.msgId, std::move(request.buffer));
}

void RcsConfigManager::handleRegister(ConfigCallbackData& record) {
    if (!modemServiceUp) {
        VEK_LOGD(
            "RcsConfigManager::handleEvent cannot register for rcs settings change, modem service "
            "is not up");
        answerIfAsked(record.getCb, record.settingsId, nullptr);
        return;
    }
    VEK_LOGE("Before calling registerForChange %d", record.settingsId);
    mSettings.registerForRcsSettingsUpdate(std::move(record.getCb), subscriptionOf(record.slotId),
                                           record.settingsId, record.listenerOwner);
}

void RcsConfigManager::handleDeregister(const ConfigCallbackData& record) {
    if (!modemServiceUp) {
        VEK_LOGD("RcsConfigManager::handleEvent cannot proceed, modem service is not up");
        return;
    }
    VEK_LOGE("Before calling deregisterForChange in get %d", record.settingsId);
    const bool removed =
        mSettings.deregisterForRcsSettingsUpdate(record.settingsId, record.listenerOwner.client);
    VEK_LOGE("after calling deregisterForChange, status %d", removed);
}
