// The vocabulary that all rooms share. Peers send and store these numbers, so they never change,
// and each enumeration can hold any number, so that a bad one can be logged and refused.
#pragma once

#include <cstdint>

/// An enumerator or a number of another width as an int, for log lines and conversions.
template <typename T>
constexpr int toInt(T value) {
    return static_cast<int>(value);
}

/// Whether `value` is one of `first` to `last`.
template <typename T>
constexpr bool isBetween(T value, T first, T last) {
    return first <= value && value <= last;
}

/// What the framework (below 1000) and the clients of the internal API (above) ask for.
enum CommandId : int32_t {
    REQUEST_INIT = 1,
    REQUEST_UPDATE_WLAN_INFO = 2,
    REQUEST_UPDATE_WWAN_INFO = 3,
    REQUEST_UPDATE_DEFAULT_NETWORK_INFO = 5,
    NOTIFY_NETWORK_REQUEST_INFO = 6,
    NOTIFY_WLAN_STATUS_PROFILE = 7,
    VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT = 8,
    NOTIFY_WLAN_CONNECTIVITY_UP = 12,
    NOTIFY_WIFI_AP_INFO = 22,
    NOTIFY_WIFI_P2P_INFO = 23,
    NOTIFY_IMS_PROFILE_OVERRIDE_SETTING = 24,

    CAS_START_ALL_BROADCAST = 1001,
    CAS_STOP_ALL_BROADCAST = 1002,
    CAS_START_NETCFG_SIGNAL = 1003,
    CAS_STOP_NETCFG_SIGNAL = 1004,
    CAS_START_NONINTERNET_SERVICE = 1005,
    CAS_STOP_NONINTERNET_SERVICE = 1006,
    CAS_START_NETWORK_REQUEST_SIGNAL = 1007,
    CAS_STOP_NETWORK_REQUEST_SIGNAL = 1008,
    CAS_GET_NETWORK_REQUEST_INFO_SIGNAL = 1009,
    CAS_NOTIFY_NETCFGCB_DIED = 1012,
    CAS_NOTIFY_NETREQCB_DIED = 1013,
};

/// What the library sends to the framework (below 1000) and to its clients (above).
enum MessageId : int32_t {
    REQUEST_BRING_RAT_DOWN = 1,
    REQUEST_BRING_RAT_UP = 2,
    REQUEST_START_RSSI_OFFLOAD = 3,
    REQUEST_STOP_RSSI_OFFLOAD = 4,
    REQUEST_START_NAT_KEEP_ALIVE = 5,
    REQUEST_STOP_NAT_KEEP_ALIVE = 6,
    NOTIFY_ACCESS_DENIED = 7,
    NOTIFY_ACCESS_ALLOWED = 8,
    NOTIFY_DISALLOWED_AP = 9,
    REQUEST_START_ACTIVE_PROBE = 10,
    REQUEST_SET_DEFAULT_ROUTE = 11,
    REQUEST_START_ICD = 12,
    REQUEST_STOP_ACTIVE_PROBE = 13,
    REQUEST_POST_BQE_RESULTS = 14,
    NOTIFY_FEATURE_STATUS = 15,
    RESP_SET_FEATURE_PREF = 16,
    NOTIFY_POLICY_UPDATE_DONE = 17,
    REQUEST_UPDATE_POLICY = 18,
    REQUEST_CA_CERTIFICATE_MSG = 19,
    REQUEST_COUNTRY_CODE_REFRESH = 20,
    NOTIFY_IMS_REGISTRATION_STATUS = 21,

    CAS_RESERVED_INFO = 1001,
    CAS_WWAN_NETCFG_INFO = 1002,
    CAS_WLAN_NETCFG_INFO = 1003,
    CAS_NETWORK_REQUEST_INFO = 1004,
    CAS_FEATURE_STATUS_INFO = 1005,
    CAS_CA_CERTIFICATE_RESPONSE = 1006,
};

enum VekRetType : int32_t {
    VEK_RET_ERR_READING_FILE_STAT = -11,
    VEK_RET_PARSER_NO_MATCH = -10,
    VEK_RET_PARSER_VALIDATION_FAIL = -9,
    VEK_RET_PARSER_TRAVERSE_FAIL = -8,
    VEK_RET_PARSER_PARSE_FAIL = -7,
    VEK_RET_ERR_OPENING_FILE = -6,
    VEK_RET_INVALID_DATA = -5,
    VEK_RET_OUT_OF_MEM = -4,
    VEK_RET_ALREADY_EXISTS = -3,
    VEK_RET_NOT_ALLOWED_NOW = -2,
    VEK_RET_ERROR = -1,
    VEK_RET_OK = 1,
    VEK_RET_PARSER_MATCH = 2,
};

enum vek_rat_type : int32_t {
    rat_wwan = 0,
    rat_wlan = 1,
    // Networks that come up only when a client requests them.
    rat_dedicated_1 = 2,
    rat_dedicated_2 = 3,
    rat_dedicated_3 = 4,
    rat_dedicated_4 = 5,
    rat_dedicated_5 = 6,
    rat_dedicated_6 = 7,
    rat_softap = 100,
    rat_p2p = 101,
    rat_iwlan = 102,
    rat_any = 253,
    rat_none = 254,
    rat_invalid = 255,
};

enum vek_rat_subtype : int32_t {
    subtype_unknown = 0,
    subtype_gprs = 1,
    subtype_edge = 2,
    subtype_umts = 3,
    subtype_cdma2000 = 4,
    subtype_evdo_0 = 5,
    subtype_evdo_a = 6,
    subtype_1xrtt = 7,
    subtype_hsdpa = 8,
    subtype_hsupa = 9,
    subtype_hspa = 10,
    subtype_iden = 11,
    subtype_evdo_b = 12,
    subtype_lte = 13,
    subtype_ehrpd = 14,
    subtype_hspap = 15,
    subtype_gsm = 16,
    subtype_td_scdma = 17,
    subtype_iwlan = 18,
    subtype_lte_ca = 19,
    subtype_nr = 20,
    subtype_wlan_b = 100,
    subtype_wlan_g = 101,
};

enum vek_network_state_enum_type : int32_t {
    state_unset = -1,
    state_connecting = 0,
    state_connected = 1,
    state_suspended = 2,
    state_disconnecting = 3,
    state_disconnected = 4,
    state_unknown = 5,
};

enum vek_slot_type : int32_t {
    slot_unspecified = 0,
    slot_first = 1,
    slot_second = 2,
    slot_third = 3,
};

enum vek_bringuperror_type : int32_t {
    bringup_unknown = -1,
    bringup_succeeded = 0,
    bringup_failed = 1,
};

enum vek_ip_family_type : int32_t {
    family_none = 0,
    family_v4 = 1,
    family_v6 = 2,
    family_v4_v6 = 3,
};

enum VekFreqBand : int32_t {
    VEK_BAND_2_4GHZ = 0,
    VEK_BAND_5GHZ = 1,
    VEK_BAND_INVALID = 2,
};

/// Where the driver's channel list splits its frequencies into the two bands.
constexpr int kLowBandBelowMHz = 3000;
constexpr int kHighBandAboveMHz = 5000;

/// The band of an access point's frequency in MHz, by the same split; 0 and less are no frequency.
constexpr VekFreqBand bandOfFrequency(int freqMHz) {
    if (freqMHz > 0 && freqMHz < kLowBandBelowMHz) {
        return VEK_BAND_2_4GHZ;
    }
    return freqMHz > kHighBandAboveMHz ? VEK_BAND_5GHZ : VEK_BAND_INVALID;
}

enum VekWifiState : int32_t {
    VEK_WIFI_DISABLING = 0,
    VEK_WIFI_DISABLED = 1,
    VEK_WIFI_ENABLING = 2,
    VEK_WIFI_ENABLED = 3,
    VEK_WIFI_UNKNOWN = 4,
};

/// WLAN counts as on from the moment it is being enabled.
constexpr bool isWifiOn(VekWifiState state) {
    return state == VEK_WIFI_ENABLING || state == VEK_WIFI_ENABLED;
}

enum VekWifiSwitchState : int32_t {
    VEK_WIFI_SWITCH_UNKNOWN = 0,
    VEK_WIFI_SWITCH_DISABLED = 1,
    VEK_WIFI_SWITCH_ENABLED = 2,
};

enum VekWiFiModeType : int32_t {
    VEK_WIFI_MODE_STA = 0,
    VEK_WIFI_MODE_SAP = 1,
    VEK_WIFI_MODE_P2P_GO = 2,
    VEK_WIFI_MODE_P2P_CLIENT = 3,
};

/// The WLAN chipset family, which decides how the driver is reached.
enum chipsetType_t : int32_t {
    WLAN_CHIPSET_UNKNOWN = 0,
    WLAN_CHIPSET_VELM = 2,
    WLAN_CHIPSET_DASK = 3,
    /// The families "orun" and "tibbe", which are driven alike.
    WLAN_CHIPSET_ORUN = 4,
};

enum VekWQEQuality : int32_t {
    WLAN_QUALITY_UNKNOWN = 0,
    WLAN_QUALITY_BAD = 1,
    WLAN_QUALITY_GOOD = 2,
};

enum VekWQEResultReason : int32_t {
    WQE_RESULT_NONE = 0,
    WLAN_CONNECTED = 1,
    WLAN_DISCONNECTED = 2,
    WQE_RESULT_ONGOING_CQE_PASS_RSSI = 3,
    WQE_RESULT_ONGOING_CQE_PASS_MAC = 4,
    WQE_RESULT_ONGOING_CQE_PASS_INCONCL = 5,
    WQE_RESULT_ONGOING_CQE_FAILED_RSSI = 6,
    WQE_RESULT_ONGOING_CQE_FAILED_MAC = 7,
    WQE_RESULT_ONGOING_CQE_FAILED_INCONCL = 8,
    WQE_RESULT_CONCLUDED = 9,
    WQE_RESULT_CONCLUDED_CQE_FAILED_RSSI = 10,
    WQE_RESULT_CONCLUDED_CQE_FAILED_MAC = 11,
    WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL = 12,
    WQE_RESULT_CONCLUDED_ICD_FAILED = 13,
    WQE_RESULT_CONCLUDED_BQE_FAILED = 14,
    WQE_RESULT_CONCLUDED_TQE_FAILED = 15,
};
