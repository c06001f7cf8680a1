// The payloads of the framework's commands, apart from the two status reports.
#pragma once

#include "network/VekNetworkRecords.h"

/// REQUEST_UPDATE_DEFAULT_NETWORK_INFO
struct _DefaultNetwork {
    vek_rat_type rat = rat_invalid;
};

/// NOTIFY_NETWORK_REQUEST_INFO
struct _ratInfo {
    vek_rat_type rat = rat_none;
    uint64_t netHdl = 0;
    vek_network_state_enum_type state = state_unset;
    vek_slot_type slot = slot_unspecified;
    vek_bringuperror_type errorCause = bringup_unknown;
    char iface[kIfaceSize] = {};
    char ifaceV6[kIfaceSize] = {};
    char ipV4Addr[kIpAddrSize] = {};
    char ipV6Addr[kIpAddrSize] = {};
    char timeStamp[kTimeStampSize] = {};
};

/// NOTIFY_WLAN_STATUS_PROFILE
struct VekProfileWlanStatus {
    char profile[kProfileSize] = {};
    vek_network_state_enum_type state = state_unknown;
    VekWQEResultReason reason = WQE_RESULT_NONE;
};

/// VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT
struct VekNatKeepAliveResultInfo {
    /// Negative when the keep-alive failed.
    int32_t result = 0;
    uint32_t subscription = 0;
};

/// NOTIFY_WLAN_CONNECTIVITY_UP
struct _VekWlanFamType {
    vek_ip_family_type family = family_none;
    bool isAndroidValidated = false;
};

/// The states of the soft access point, as the framework numbers them.
enum VekSoftApState : uint32_t {
    VEK_SOFTAP_DISABLING = 10,
    VEK_SOFTAP_DISABLED = 11,
    VEK_SOFTAP_ENABLING = 12,
    VEK_SOFTAP_ENABLED = 13,
    VEK_SOFTAP_FAILED = 14,
};

/// NOTIFY_WIFI_AP_INFO; both are VekSoftApState values.
struct VekWifiApInfoType {
    uint32_t currState = 0;
    uint32_t prevState = 0;
};

/// NOTIFY_WIFI_P2P_INFO
struct VekWifiP2pInfoType {
    /// A vek_network_state_enum_type.
    uint32_t currState = 0;
};

/// NOTIFY_IMS_PROFILE_OVERRIDE_SETTING
struct _IMSProfileOverrideSetting {
    uint32_t isOverrideSet = 0;
};
