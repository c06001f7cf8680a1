// The events of the resource manager and their payloads. A payload, and any text that it points
// at, lives only during the dispatch.
#pragma once

#include "network/VekCommandRecords.h"

enum SrmEvent : int32_t {
    SRM_INIT_EVENT = 0,
    SRM_FIRST_HOST_EVENT = 1,              ///< The host's own.
    SRM_WLAN_STATE_CHANGE_EVENT = 3,       ///< VekSrmNetStatusEventData
    SRM_WWAN_STATE_CHANGE_EVENT = 4,       ///< VekSrmNetStatusEventData
    SRM_SQI_CHANGE_EVENT = 5,              ///< VekSrmSqiChangeEventData
    SRM_WWAN_DORMANCY_EVENT = 6,           ///< VekSrmDormancyEventData
    SRM_DEFAULT_NETWORK_CHANGE_EVENT = 7,  ///< VekSrmDefaultNetworkChangeEventData
    SRM_SCREEN_STATE_EVENT = 10,           ///< VekSrmDeviceStateEventData, from the host
    SRM_WLAN_CONNECTIVITY_UP_EVENT = 11,   ///< VekSrmNetStatusEventData
    SRM_WQE_INACTIVE_EVENT = 15,
    SRM_FEATURE_STATUS_EVENT = 16,        ///< VekFeatureInfoType
    SRM_SECOND_HOST_EVENT = 17,           ///< The host's own.
    SRM_MCC_MNC_CHANGE_EVENT = 20,        ///< VekSrmSqiChangeEventData, the text in ifacev6
    SRM_NETWORK_REQUEST_INFO_EVENT = 23,  ///< _ratInfo
    SRM_PRECISE_SAMPLING_START_EVENT = 24,
    SRM_PRECISE_SAMPLING_STOP_EVENT = 25,
    SRM_WWAN_SUBTYPE_EVENT = 26,           ///< vek_rat_subtype
    SRM_NAT_KEEP_ALIVE_RESULT_EVENT = 27,  ///< VekNatKeepAliveResultInfo
    SRM_WIFI_AP_INFO_EVENT = 30,           ///< VekSrmSqiChangeEventData
    SRM_WIFI_P2P_INFO_EVENT = 31,          ///< VekSrmSqiChangeEventData
    SRM_WLAN_BAND_CHANGE_EVENT = 32,       ///< _WlanInfo
    SRM_WIFI_STATE_EVENT = 33,             ///< VekSrmWifiState
    SRM_WIFI_SWITCH_STATE_EVENT = 34,      ///< VekSrmWifiSwitchState
    SRM_USER_ACTIVITY_EVENT = 35,          ///< VekSrmDeviceStateEventData, from the host
    SRM_WLAN_STATUS_PROFILE_EVENT = 36,    ///< VekProfileWlanStatus
    SRM_WWAN_SLOT_STATE_EVENT = 37,        ///< VekSrmWwanStateEventData
};

/// Texts are null when absent.
struct VekSrmNetStatusEventData {
    vek_network_state_enum_type state = state_connecting;
    const char* ssid = nullptr;
    const char* bssid = nullptr;
    const char* iface = nullptr;
    const char* ifaceV6 = nullptr;
    const void* reserved = nullptr;
    _VekWlanFamType famInfo = {};
};

/// What an event does not use is zero or null.
struct VekSrmSqiChangeEventData {
    vek_rat_type network_type = rat_wwan;
    /// The `type` of the status record.
    int32_t subtype = 0;
    int32_t rssi = 0;
    const char* ipaddr = nullptr;
    const char* iface = nullptr;
    const char* ipaddrv6 = nullptr;
    const char* ifacev6 = nullptr;
    vek_network_state_enum_type status = state_connecting;
    const char* bssid = nullptr;
};

struct VekSrmDormancyEventData {
    vek_rat_type rat;
    bool dormant;
};

struct VekSrmDefaultNetworkChangeEventData {
    vek_rat_type rat;
};

struct VekSrmWifiState {
    VekWifiState state;
};

struct VekSrmWifiSwitchState {
    VekWifiSwitchState state;
};

struct VekSrmWwanStateEventData {
    vek_network_state_enum_type state;
    vek_slot_type slot;
};

/// Whether the screen is on, or whether the user is active.
struct VekSrmDeviceStateEventData {
    enum Kind : uint32_t { SCREEN = 1, USER_ACTIVITY = 2 };

    Kind kind;
    uint8_t isOn;
};

enum VekFeature : uint32_t {
    VEK_FEATURE_UNNAMED = 0,
    VEK_FEATURE_WQE = 1,
    VEK_FEATURE_IWLAN = 2,
};

/// The user's choice for a feature, as requests carry it and properties store it.
enum VekFeatureChoice : uint32_t {
    VEK_FEATURE_OFF = 1,
    VEK_FEATURE_ON = 2,
    VEK_FEATURE_NOT_CHOSEN = 0xFFFF,
};

/// The status of WLAN quality evaluation, as SRM_FEATURE_STATUS_EVENT carries it.
enum VekSrmFeatureStatus : uint32_t {
    VEK_SRM_FEATURE_STATUS_INACTIVE = 0,
    VEK_SRM_FEATURE_STATUS_ACTIVE = 1,
};

struct VekFeatureInfoType {
    VekFeature feature;
    /// A VekFeatureChoice in a request, a VekSrmFeatureStatus in the event.
    uint32_t status;
};
