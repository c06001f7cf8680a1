// vendor.ulv.hardware.data.dynamicdds@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

enum class StatusCode : int32_t { OK = 0, INVALID_ARGUMENT = 1, FAILED = 3 };

struct Carrier {
    /// The operator's issuer identification number, in hexadecimal digits.
    hidl_string iin;
    /// 1 to 10.
    uint8_t preference = 0;

    bool operator==(const Carrier&) const = default;
};

struct SubscriptionConfig {
    hidl_string appName;
    hidl_vec<Carrier> carriers;
    /// 1 to 10.
    uint8_t priority = 0;

    bool operator==(const SubscriptionConfig&) const = default;
};

struct IToken : Interface<IToken> {};

struct IDddsCallback : Interface<IDddsCallback> {
    virtual Return<void> onFeatureAvailable(bool enabled) = 0;
    /// `slot`, counted from 0, now carries default data.
    virtual Return<void> onSubChanged(uint32_t slot) = 0;
};

struct ISetAppPreferencesCallback : Interface<ISetAppPreferencesCallback> {
    virtual Return<void> onResult(StatusCode status, const hidl_string& reason) = 0;
};

struct IGetAppPreferencesCallback : Interface<IGetAppPreferencesCallback> {
    virtual Return<void> onResult(StatusCode status,
                                  const hidl_vec<SubscriptionConfig>& preferences) = 0;
};

/// OK means accepted. Requests are carried out later, one at a time and in order.
struct ISubscriptionManager : Interface<ISubscriptionManager> {
    virtual Return<StatusCode> setDynamicSubscriptionChange(bool enable) = 0;
    virtual Return<StatusCode> setAppPreferences(
        const hidl_vec<SubscriptionConfig>& preferences,
        const sp<ISetAppPreferencesCallback>& callback) = 0;
    virtual Return<StatusCode> getAppPreferences(
        const sp<IGetAppPreferencesCallback>& callback) = 0;
    virtual Return<StatusCode> clearAppPreferences() = 0;
    virtual Return<StatusCode> registerForDynamicSubChanges(const sp<IDddsCallback>& callback) = 0;
};

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
