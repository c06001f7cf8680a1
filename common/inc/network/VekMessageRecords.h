// The payloads of the unsolicited messages to the framework.
#pragma once

#include "network/VekNetworkRecords.h"

/// REQUEST_BRING_RAT_UP and REQUEST_BRING_RAT_DOWN
struct VekRatSlotType {
    vek_rat_type rat = rat_invalid;
    vek_slot_type slot = slot_unspecified;
};

/// REQUEST_START_RSSI_OFFLOAD and REQUEST_STOP_RSSI_OFFLOAD
struct VekRssiOffloadInfo {
    char profileType[kProfileSize] = {};
    char operatorName[kOperatorSize] = {};
    int32_t high = 0;
    int32_t low = 0;
};

/// REQUEST_START_NAT_KEEP_ALIVE
struct VekNatKeepAliveRequestInfo {
    uint32_t timer = 0;
    uint16_t srcPort = 0;
    uint16_t dstPort = 0;
    char destIp[kIpAddrSize] = {};
    uint32_t subscription = 0;
};

/// REQUEST_STOP_NAT_KEEP_ALIVE
struct VekStopNatKeepAliveRequestInfo {
    uint32_t subscription = 0;
};

enum ImsRegStatusType : int32_t {
    IMS_NOT_REGISTERED = 0,
    IMS_LIMITED_SERVICE = 1,
    IMS_REGISTERING = 2,
    IMS_REGISTERED = 3,
};

/// NOTIFY_IMS_REGISTRATION_STATUS
struct VekImsRegistrationInfo {
    vek_slot_type slot = slot_unspecified;
    ImsRegStatusType status = IMS_NOT_REGISTERED;
    vek_rat_type rat = rat_invalid;
};

/// RESP_SET_FEATURE_PREF; `feature` and `status` are those of a VekFeatureInfoType.
struct VekFeaturePrefResponse {
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kRefused = -2;

    uint32_t feature = 0;
    uint32_t status = 0;
    int32_t result = kRefused;
};
