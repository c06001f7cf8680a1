// vendor.ulv.hardware.data.vek.internal.constants@1.0
//
// In every package an enumeration can hold any number, because a client can send any.
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::vek::internal::constants::V1_0 {

enum class Rat : int32_t {
    WWAN = 0,
    WLAN = 1,
    DEDICATED_1 = 2,
    DEDICATED_2 = 3,
    DEDICATED_3 = 4,
    DEDICATED_4 = 5,
    DEDICATED_5 = 6,
    DEDICATED_6 = 7,
    SOFTAP = 100,
    P2P = 101,
    IWLAN = 102,
    ANY = 253,
    NONE = 254,
    INVALID = 255,
};

enum class SubRat : int32_t {
    UNKNOWN = 0,
    GPRS = 1,
    EDGE = 2,
    UMTS = 3,
    CDMA2000 = 4,
    EVDO_0 = 5,
    EVDO_A = 6,
    ONE_X_RTT = 7,
    HSDPA = 8,
    HSUPA = 9,
    HSPA = 10,
    IDEN = 11,
    EVDO_B = 12,
    LTE = 13,
    EHRPD = 14,
    HSPAP = 15,
    GSM = 16,
    TD_SCDMA = 17,
    IWLAN = 18,
    LTE_CA = 19,
    NR = 20,
    WLAN_B = 100,
    WLAN_G = 101,
};

enum class Slot : int32_t { UNSPECIFIED = 0, FIRST = 1, SECOND = 2, THIRD = 3 };

enum class NetworkState : int32_t {
    CONNECTING = 0,
    CONNECTED = 1,
    SUSPENDED = 2,
    DISCONNECTING = 3,
    DISCONNECTED = 4,
    UNKNOWN = 5,
};

enum class NetRequestStatus : int32_t { SUCCESS = 0, FAILURE = 1 };

enum class WQEResultReason : int32_t {
    NONE = 0,
    WLAN_CONNECTED = 1,
    WLAN_DISCONNECTED = 2,
    ONGOING_CQE_PASS_RSSI = 3,
    ONGOING_CQE_PASS_MAC = 4,
    ONGOING_CQE_PASS_INCONCL = 5,
    ONGOING_CQE_FAILED_RSSI = 6,
    ONGOING_CQE_FAILED_MAC = 7,
    ONGOING_CQE_FAILED_INCONCL = 8,
    CONCLUDED = 9,
    CONCLUDED_CQE_FAILED_RSSI = 10,
    CONCLUDED_CQE_FAILED_MAC = 11,
    CONCLUDED_CQE_FAILED_INCONCL = 12,
    CONCLUDED_ICD_FAILED = 13,
    CONCLUDED_BQE_FAILED = 14,
    CONCLUDED_TQE_FAILED = 15,
};

struct NetRequestInfo {
    Rat rat = Rat::WWAN;
    Slot slot = Slot::UNSPECIFIED;

    bool operator==(const NetRequestInfo&) const = default;
};

}  // namespace vendor::ulv::hardware::data::vek::internal::constants::V1_0
