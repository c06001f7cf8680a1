// vendor.ulv.ims.rcsconfig@1.0 and 1.1
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::ims::rcsconfig {
namespace V1_0 {

enum class RequestStatus : int32_t { OK = 0, FAIL = 3 };

/// An RCS configuration document.
struct Container {
    bool isCompressed = false;
    hidl_vec<uint8_t> config;

    bool operator==(const Container&) const = default;
};

struct IRcsConfigListener : Interface<IRcsConfigListener> {
    /// The modem has come up and knows nothing of what the client sent before.
    virtual Return<void> onReconfigNeeded() = 0;
};

struct ISetConfigCb : Interface<ISetConfigCb> {
    virtual Return<void> setConfigResponse(RequestStatus status) = 0;
};

struct IRcsConfig : Interface<IRcsConfig> {
    virtual Return<void> setConfig(const Container& config, const sp<ISetConfigCb>& cb) = 0;
};

}  // namespace V1_0

namespace V1_1 {

enum class SettingsId : int32_t {
    PRESENCE_CONFIG = 0,
    STANDALONE_MESSAGING_CONFIG = 1,
    USER_AGENT_STRING = 2,
    IMS_SERVICE_ENABLE_CONFIG = 3,
};

/// The keys of the pairs below. The hundreds tell the group.
enum SettingsKey : uint32_t {
    PUBLISH_TIMER = 100,
    PUBLISH_EXTENDED_TIMER = 101,
    PUBLISH_SRC_THROTTLE_TIMER = 102,
    PUBLISH_ERROR_RECOVERY_TIMER = 103,
    LIST_SUBSCRIPTION_EXPIRY = 104,
    CAPABILITIES_CACHE_EXPIRY = 105,
    AVAILABILITY_CACHE_EXPIRY = 106,
    CAPABILITY_POLL_INTERVAL = 107,
    MAX_ENTRIES_IN_LIST_SUBSCRIBE = 108,
    CAPABILITY_DISCOVERY_ENABLED = 109,
    GZIP_ENABLED = 110,
    PRESENCE_STRING_SETTING = 111,

    IMS_USER_AGENT = 200,

    DEFAULT_SMS_APP = 300,
    DEFAULT_VVM_APP = 301,
    AUTO_CONFIG_USER_AGENT = 302,
    XDM_CLIENT_USER_AGENT = 303,
    CLIENT_VENDOR = 304,
    CLIENT_VERSION = 305,
    TERMINAL_VENDOR = 306,
    TERMINAL_MODEL = 307,
    TERMINAL_SW_VERSION = 308,
    RCS_VERSION = 309,
    PROVISIONING_VERSION = 310,
    FRIENDLY_DEVICE_NAME = 311,
    RCS_PROFILE = 312,
    BOT_VERSION = 313,

    VOLTE_ENABLED = 400,
    VIDEOTELEPHONY_ENABLED = 401,
    MOBILE_DATA_ENABLED = 402,
    WIFI_CALLING_ENABLED = 403,
    WIFI_CALLING_IN_ROAMING_ENABLED = 404,
    IMS_SERVICE_ENABLED = 405,
    UT_ENABLED = 406,
    SMS_ENABLED = 407,
    DAN_ENABLED = 408,
    USSD_ENABLED = 409,
    MWI_ENABLED = 410,
    PRESENCE_ENABLED = 411,
    AUTOCONFIG_ENABLED = 412,
    XDM_CLIENT_ENABLED = 413,
    RCS_MESSAGING_ENABLED = 414,
    CALL_MODE_PREF_ROAM_ENABLED = 415,
    RTT_ENABLED = 416,
    CARRIER_CONFIG_ENABLED = 417,
    WIFI_PROVISIONING_ID = 418,
    CALL_MODE_PREFERENCE = 419,
    CALL_MODE_ROAM_PREFERENCE = 420,
    SERVICE_MASK_BY_NETWORK_ENABLED = 421,
};

template <typename Value>
struct KeyValuePair {
    uint32_t key = 0;
    Value value{};

    bool operator==(const KeyValuePair&) const = default;
};

using KeyValuePairTypeBool = KeyValuePair<bool>;
using KeyValuePairTypeInt = KeyValuePair<int64_t>;
using KeyValuePairTypeString = KeyValuePair<hidl_string>;

/// Some or all of the settings of one group.
struct SettingsData {
    SettingsId settingsId = SettingsId::PRESENCE_CONFIG;
    hidl_vec<KeyValuePairTypeBool> boolData{};
    hidl_vec<KeyValuePairTypeInt> intData{};
    hidl_vec<KeyValuePairTypeString> stringData{};

    bool operator==(const SettingsData&) const = default;
};

struct IGetSettingsCb : Interface<IGetSettingsCb> {
    virtual Return<void> getSettingsResponse(V1_0::RequestStatus status,
                                             const SettingsData& data) = 0;
};

struct ISettingsChangeCb : Interface<ISettingsChangeCb> {
    /// Empty data tells that the registration was refused.
    virtual Return<void> onSettingsChanged(const SettingsData& data) = 0;
};

struct IRcsConfig : Interface<IRcsConfig, V1_0::IRcsConfig> {
    virtual Return<void> setSettingsValue(const SettingsData& data,
                                          const sp<V1_0::ISetConfigCb>& cb) = 0;
    virtual Return<void> getSettingsValue(SettingsId id, const sp<IGetSettingsCb>& cb) = 0;
    virtual Return<void> registerForSettingsChange(SettingsId id,
                                                   const sp<ISettingsChangeCb>& cb) = 0;
    virtual Return<void> deregisterForSettingsChange(SettingsId id) = 0;
};

}  // namespace V1_1
}  // namespace vendor::ulv::ims::rcsconfig
