// The status records of the two kinds of network. Plain values, copied freely between rooms.
#pragma once

#include <cstddef>

#include "runtime/VekTypes.h"

// Widths of the text fields, terminator included.
inline constexpr size_t kSsidSize = 33;
inline constexpr size_t kBssidSize = 25;
inline constexpr size_t kIpAddrSize = 46;
inline constexpr size_t kIfaceSize = 16;
inline constexpr size_t kTimeStampSize = 32;
inline constexpr size_t kCountryCodeSize = 3;
inline constexpr size_t kMccMncSize = 7;
inline constexpr size_t kProfileSize = 11;
inline constexpr size_t kOperatorSize = 50;

inline constexpr size_t kDnsServerCount = 4;

/// The BSSID of a WLAN that has no access point.
inline constexpr char kZeroBssid[] = "00:00:00:00:00:00";

/// What the numbers of a fresh record hold until they are filled in.
inline constexpr int32_t kUnset = -1;
inline constexpr int32_t kNoSignalRssi = -127;

/// What they hold in a slot of a history table that was never written.
inline constexpr int32_t kNoValue = 0xFFFF;
inline constexpr auto kNoState = static_cast<vek_network_state_enum_type>(kNoValue);

struct _Wlan {
    /// A vek_rat_type.
    int32_t type = kUnset;
    vek_network_state_enum_type state = state_unset;
    int32_t rssi = kNoSignalRssi;
    char ssid[kSsidSize] = {};
    char bssid[kBssidSize] = {};
    char ipAddr[kIpAddrSize] = {};
    char iface[kIfaceSize] = {};
    char ipAddrV6[kIpAddrSize] = {};
    char ifaceV6[kIfaceSize] = {};
    char timeStamp[kTimeStampSize] = {};
    uint64_t netHdl = 0;
    bool isAndroidValidated = false;
    VekFreqBand freqBand = VEK_BAND_2_4GHZ;
    VekWifiState wifiState = VEK_WIFI_UNKNOWN;
    char dnsAddrs[kDnsServerCount][kIpAddrSize] = {};
    VekWiFiModeType mode = VEK_WIFI_MODE_STA;
    char countryCode[kCountryCodeSize] = {};
    VekWifiSwitchState wifiSwitchState = VEK_WIFI_SWITCH_UNKNOWN;
};

/// A WLAN report is stored as it arrives.
using _WlanInfo = _Wlan;

struct _Wwan {
    /// A vek_rat_type.
    int32_t type = kUnset;
    vek_network_state_enum_type state = state_unset;
    int32_t rssi = kNoSignalRssi;
    int32_t roaming = kUnset;
    char ipAddr[kIpAddrSize] = {};
    char iface[kIfaceSize] = {};
    char ipAddrV6[kIpAddrSize] = {};
    char ifaceV6[kIfaceSize] = {};
    char timeStamp[kTimeStampSize] = {};
    char mccMnc[kMccMncSize] = {};
    uint64_t netHdl = 0;
    vek_slot_type slot = slot_unspecified;
};

/// A WWAN report: a _Wwan with the radio technology, which the tables do not keep.
struct _WwanInfo {
    int32_t type = kUnset;
    vek_network_state_enum_type state = state_unset;
    int32_t rssi = kNoSignalRssi;
    int32_t roaming = kUnset;
    vek_rat_subtype subrat = subtype_unknown;
    char ipAddr[kIpAddrSize] = {};
    char iface[kIfaceSize] = {};
    char ipAddrV6[kIpAddrSize] = {};
    char ifaceV6[kIfaceSize] = {};
    char timeStamp[kTimeStampSize] = {};
    char mccMnc[kMccMncSize] = {};
    uint64_t netHdl = 0;
    vek_slot_type slot = slot_unspecified;
};
