// What the client service tells its clients, and how they name what they want. A fresh
// notification record is all zero.
#pragma once

#include <netinet/in.h>

#include <string>
#include <tuple>

#include "network/VekNetworkRecords.h"

using HoxNetType = vek_rat_type;
using HoxNetSubtype = vek_rat_subtype;
using HoxSimSlotIdxType = vek_slot_type;

struct HoxNetTypeStruct {
    HoxNetType netType = {};
    HoxNetSubtype subtype = {};
    HoxNetSubtype secondSubtype = {};
    HoxSimSlotIdxType slot = {};
};

/// CAS_NETWORK_REQUEST_INFO
struct HoxNetConfigType {
    HoxNetTypeStruct type;
    vek_bringuperror_type error = {};
    in_addr ipV4Addr = {};
    in6_addr ipV6Addr = {};
    uint32_t mtu = 0;
    uint32_t isDefault = 0;
    uint64_t netHdl = 0;
    uint32_t isConnected = 0;
};

/// CAS_WWAN_NETCFG_INFO
struct CasWwanNetConfigType {
    HoxNetConfigType netConfig;
};

struct WqeResult {
    VekWQEQuality quality = WLAN_QUALITY_UNKNOWN;
    VekWQEResultReason reason = WQE_RESULT_NONE;
};

/// CAS_WLAN_NETCFG_INFO
struct CasWlanNetConfigType {
    static constexpr size_t kProfileTypeSize = 20;
    static constexpr size_t kDnsPerFamily = 2;

    char profileType[kProfileTypeSize] = {};
    HoxNetConfigType netConfig;
    char bssid[kBssidSize] = {};
    char ssid[kSsidSize] = {};
    in_addr ipV4Dns[kDnsPerFamily] = {};
    in6_addr ipV6Dns[kDnsPerFamily] = {};
    vek_network_state_enum_type state = {};
    WqeResult wqeResult;
    bool isAndroidValidated = false;
    char countryCode[kCountryCodeSize] = {};
};

/// Names a requested network.
struct HoxNetworkRequestStruct {
    vek_rat_type rat = rat_wwan;
    vek_slot_type slot = slot_unspecified;

    bool operator<(const HoxNetworkRequestStruct& other) const {
        return std::tie(rat, slot) < std::tie(other.rat, other.slot);
    }
};

/// A client's own RSSI thresholds for a profile, in dBm.
struct _CQEClientOverrides {
    static constexpr int16_t kNone = 1;

    int16_t high = kNone;
    int16_t low = kNone;

    bool operator==(const _CQEClientOverrides&) const = default;
};

/// The operator of a profile that is not tied to one.
inline constexpr char kDefaultOperator[] = "ROW";

/// Names a WLAN quality profile.
struct ProfileMapKey {
    std::string operatorName = kDefaultOperator;
    std::string profileName;
    _CQEClientOverrides overrides;

    bool operator==(const ProfileMapKey&) const = default;
    bool operator<(const ProfileMapKey& other) const {
        return std::tie(operatorName, profileName, overrides.high, overrides.low) <
               std::tie(other.operatorName, other.profileName, other.overrides.high,
                        other.overrides.low);
    }
};
