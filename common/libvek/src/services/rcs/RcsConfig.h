#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "packages/RcsConfig.h"
#include "runtime/HalNames.h"
#include "services/rcs/RcsConfigManager.h"

/// One client's RCS configuration of one SIM slot. It judges nothing: each request goes to the
/// manager, together with what will answer it.
///
/// The object owns none of its client's callbacks. They belong to the requests and change listeners
/// that still need them, and those keep the object alive.
class RcsConfig : public hal::rcs1_1::IRcsConfig {
public:
    class DeathRecipientListener;

    RcsConfig(RcsConfigManager& manager, int slot);

    // IRcsConfig, on the HIDL thread.
    hal::Return<void> setConfig(const hal::rcs1_0::Container& config,
                                const android::sp<hal::rcs1_0::ISetConfigCb>& cb) override;
    hal::Return<void> setSettingsValue(const hal::rcs1_1::SettingsData& data,
                                       const android::sp<hal::rcs1_0::ISetConfigCb>& cb) override;
    hal::Return<void> getSettingsValue(hal::rcs1_1::SettingsId id,
                                       const android::sp<hal::rcs1_1::IGetSettingsCb>& cb) override;
    hal::Return<void> registerForSettingsChange(
        hal::rcs1_1::SettingsId id, const android::sp<hal::rcs1_1::ISettingsChangeCb>& cb) override;
    hal::Return<void> deregisterForSettingsChange(hal::rcs1_1::SettingsId id) override;

    /// HIDL thread.
    void clientDied(uint64_t cookie, DeathRecipientListener* recipient);

private:
    class DeathLink;

    /// The callback's one link, which lasts for as long as anybody shares it. Empty for an empty
    /// callback.
    std::shared_ptr<DeathLink> linkOf(const android::sp<hal::IBase>& callback);
    void forgetLink(uint64_t cookie);

    RcsConfigManager::ResultCallback answerThrough(
        const android::sp<hal::rcs1_0::ISetConfigCb>& cb);

    RcsConfigManager& mManager;
    const int slotId;

    /// Guards the map, whose key is the callback's identity.
    std::mutex mMutex;
    std::map<uint64_t, std::weak_ptr<DeathLink>> mLinks;
};
