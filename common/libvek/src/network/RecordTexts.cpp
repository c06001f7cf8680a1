#include "network/RecordTexts.h"

#include "runtime/Text.h"

_Wlan withTerminatedTexts(const _Wlan& record) {
    _Wlan copy = record;
    terminateText(copy.ssid);
    for (auto& server : copy.dnsAddrs) {
        terminateText(server);
    }
    copyText(copy.bssid, textOf(record.bssid));
    copyText(copy.ipAddr, textOf(record.ipAddr));
    copyText(copy.iface, textOf(record.iface));
    copyText(copy.ipAddrV6, textOf(record.ipAddrV6));
    copyText(copy.ifaceV6, textOf(record.ifaceV6));
    copyText(copy.timeStamp, textOf(record.timeStamp));
    copyText(copy.countryCode, textOf(record.countryCode));
    return copy;
}

_Wwan toWwanRecord(const _WwanInfo& report) {
    _Wwan record = {
        .type = report.type,
        .state = report.state,
        .rssi = report.rssi,
        .roaming = report.roaming,
        .netHdl = report.netHdl,
        .slot = report.slot,
    };
    copyText(record.ipAddr, textOf(report.ipAddr));
    copyText(record.iface, textOf(report.iface));
    copyText(record.ipAddrV6, textOf(report.ipAddrV6));
    copyText(record.ifaceV6, textOf(report.ifaceV6));
    copyText(record.timeStamp, textOf(report.timeStamp));
    copyText(record.mccMnc, textOf(report.mccMnc));
    return record;
}
