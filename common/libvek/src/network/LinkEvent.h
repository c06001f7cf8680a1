#pragma once

#include "network/SrmEvent.h"

/// The payload of SRM_SQI_CHANGE_EVENT for a _Wlan or a _Wwan, pointing into that record.
template <typename Record>
VekSrmSqiChangeEventData linkEventOf(vek_rat_type rat, const Record& record, const char* bssid) {
    return {
        .network_type = rat,
        .subtype = record.type,
        .rssi = record.rssi,
        .ipaddr = record.ipAddr,
        .iface = record.iface,
        .ipaddrv6 = record.ipAddrV6,
        .ifacev6 = record.ifaceV6,
        .status = record.state,
        .bssid = bssid,
    };
}

/// Events carry an absent text as null.
inline const char* unlessEmpty(const char* text) {
    return *text != '\0' ? text : nullptr;
}

template <typename Record>
bool namesAnInterface(const Record& record) {
    return *record.iface != '\0' || *record.ifaceV6 != '\0';
}
