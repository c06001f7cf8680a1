// What answers a client of RCS configuration. A request carries its own copy of a wrapper, and with
// it a reference to the client's callback. The answers may be given on any thread.
#pragma once

#include "packages/RcsConfig.h"
#include "runtime/HalNames.h"

class RcsConfigManager;

class SetConfigListenerWrapper {
public:
    void setRcsConfigListener(const android::sp<hal::rcs1_0::ISetConfigCb>& listener) {
        mListener = listener;
    }

    void setConfigCb(bool ok) const;

private:
    android::sp<hal::rcs1_0::ISetConfigCb> mListener;
};

class GetConfigListenerWrapper {
public:
    void getRcsSettingsListener(const android::sp<hal::rcs1_1::IGetSettingsCb>& listener) {
        mGetRcsSettingsListener = listener;
    }
    void getRcsManagerObject(const RcsConfigManager& manager) { mManager = &manager; }

    /// A null `response` tells that the request failed.
    void getRcsSettingsCb(int msgId, void* response) const;

private:
    android::sp<hal::rcs1_1::IGetSettingsCb> mGetRcsSettingsListener;
    const RcsConfigManager* mManager = nullptr;
};

class GetUpdatedSettingsListenerWrapper {
public:
    void getUpdatedSettingsListener(const android::sp<hal::rcs1_1::ISettingsChangeCb>& listener) {
        mGetUpdatedSettingsListener = listener;
    }
    void getRcsManagerObject(const RcsConfigManager& manager) { mManager = &manager; }

    /// A null `indication` tells that the registration was refused.
    void getUpdatedSettingsCb(int settingsId, void* indication) const;

private:
    android::sp<hal::rcs1_1::ISettingsChangeCb> mGetUpdatedSettingsListener;
    const RcsConfigManager* mManager = nullptr;
};
