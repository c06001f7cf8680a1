// What a WLAN report changes, and which events that raises.
#include <algorithm>

#include "network/LinkEvent.h"
#include "network/RecordTexts.h"
#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

void trace(const char* which, const _Wlan& wlan) {
    VEK_LOGD(
        "SRM processCommand - %s WLAN: type=%d state=%d rssi=%d ssid=%s bssid=%s v4=%s@%s "
        "v6=%s@%s time=%s netHdl=%llu validated=%d band=%d wifi=%d dns=%s,%s,%s,%s mode=%d "
        "country=%s switch=%d",
        which, wlan.type, wlan.state, wlan.rssi, wlan.ssid, wlan.bssid, wlan.ipAddr, wlan.iface,
        wlan.ipAddrV6, wlan.ifaceV6, wlan.timeStamp, static_cast<unsigned long long>(wlan.netHdl),
        wlan.isAndroidValidated, wlan.freqBand, wlan.wifiState, wlan.dnsAddrs[0], wlan.dnsAddrs[1],
        wlan.dnsAddrs[2], wlan.dnsAddrs[3], wlan.mode, wlan.countryCode, wlan.wifiSwitchState);
}

const char* bandName(VekFreqBand band) {
    return band == VEK_BAND_5GHZ ? "5GHz" : "2.4GHz";
}

bool hasAccessPoint(const _Wlan& wlan) {
    return textOf(wlan.bssid) != kZeroBssid;
}

bool isTransition(const _Wlan& cur, const _Wlan& prev) {
    const bool bssidChanged = !sameText(cur.bssid, prev.bssid);
    if (cur.state == prev.state) {
        return cur.state == state_disconnected && bssidChanged;
    }
    switch (cur.state) {
        case state_connecting:
        case state_suspended:
        case state_disconnecting:
            return true;
        case state_connected:
            return hasAccessPoint(cur);
        case state_disconnected:
            return !hasAccessPoint(cur) || bssidChanged;
        default:
            return false;
    }
}

bool hasSameAddresses(const _Wlan& cur, const _Wlan& prev) {
    return sameText(cur.ipAddr, prev.ipAddr) && sameText(cur.ipAddrV6, prev.ipAddrV6);
}

bool isLinkChange(const _Wlan& cur, const _Wlan& prev) {
    if (cur.state == state_unknown || cur.state != prev.state || !hasAccessPoint(cur) ||
        cur.rssi == kNoValue) {
        return false;
    }
    return cur.rssi != prev.rssi || !hasSameAddresses(cur, prev) ||
           !std::ranges::equal(cur.dnsAddrs, prev.dnsAddrs, sameText<kIpAddrSize>) ||
           cur.netHdl != prev.netHdl || cur.isAndroidValidated != prev.isAndroidValidated ||
           !sameText(cur.countryCode, prev.countryCode);
}

bool isSameLease(const _Wlan& cur, const _Wlan& prev) {
    return hasSameAddresses(cur, prev) && sameText(cur.iface, prev.iface) &&
           sameText(cur.ifaceV6, prev.ifaceV6) && sameText(cur.ssid, prev.ssid);
}

}  // namespace

void VekSrm::updateWlanInfo(const _Wlan& wlan) {
    processVekCmd(REQUEST_UPDATE_WLAN_INFO, &wlan, this);
}

void VekSrm::handleWlanReport(const _WlanInfo* report) {
    const _Wlan prev = getWlanInfo();
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: data corrupted");
        return;
    }
    trace("previous", prev);
    const _WlanInfo cur = withTerminatedTexts(*report);
    storeWlanReport(cur);

    if (isTransition(cur, prev)) {
        announceWlanTransition(cur, prev);
    }
    if (isLinkChange(cur, prev)) {
        VEK_LOGD(
            "SRM processCommand: RSSI/Link configuration/ipv4/ipv6/dns/nethdl/isAndroidValidated) "
            "has changed, dispatching SRM_SQI_CHANGE_EVENT.");
        announceWlanLink(cur);
    }
    announceWlanSettings(cur, prev);
}

// A stacked interface, such as the one that carries IPv4 over IPv6, has the name within its own.
bool VekSrm::isOwnIface(const _Wlan& wlan) const {
    return textOf(wlan.iface).find(wifiIface) != std::string_view::npos;
}

bool VekSrm::isOwnIfaceV6(const _Wlan& wlan) const {
    return wifiIface == wlan.ifaceV6;
}

void VekSrm::storeWlanReport(const _WlanInfo& cur) {
    const bool isForeign =
        *cur.iface != '\0' && !isOwnIface(cur) && *cur.ifaceV6 != '\0' && !isOwnIfaceV6(cur);
    if (!isForeign) {
        putResourceInfo(VEK_RESOURCE_WLAN, &cur);
    }
    trace("reported", cur);
    if (cur.state == state_connected && namesAnInterface(cur) && hasAccessPoint(cur)) {
        VEK_LOGD("Caching connected wlan event");
        putResourceInfo(VEK_RESOURCE_CONNECTED_WLAN, &cur);
    }
}

void VekSrm::announceWlanTransition(const _WlanInfo& cur, const _Wlan& prev) {
    VEK_LOGD(
        "SRM processCommand: WLAN state changed, newState=%d, oldState=%d, newRssi=%d, oldRssi=%d",
        cur.state, prev.state, cur.rssi, prev.rssi);
    VekSrmNetStatusEventData status = {
        .state = cur.state,
        .ssid = cur.ssid,
        .bssid = cur.bssid,
        .iface = isOwnIface(cur) ? cur.iface : nullptr,
        .ifaceV6 = isOwnIfaceV6(cur) ? cur.ifaceV6 : nullptr,
    };
    // A report of a lost network names no interface, but subscribers need to know which one went.
    _Wlan lastConnected;
    if (status.iface == nullptr && status.ifaceV6 == nullptr) {
        lastConnected = getWlanInfo(VEK_RESOURCE_CONNECTED_WLAN);
        status.iface = unlessEmpty(lastConnected.iface);
        status.ifaceV6 = unlessEmpty(lastConnected.ifaceV6);
    }
    VEK_LOGD("SRM processCommand: dispatching: status=%d,bssid=%s, ssid=%s iface=%s", status.state,
             status.bssid, status.ssid, orNull(status.iface));

    if (!isDhcpRenewState(cur, prev)) {
        dispatchEvent(SRM_WLAN_STATE_CHANGE_EVENT, &status);
        announceWlanLink(cur);
    }
}

void VekSrm::announceWlanLink(const _Wlan& wlan) {
    const VekSrmSqiChangeEventData link = linkEventOf(rat_wlan, wlan, wlan.bssid);
    dispatchEvent(SRM_SQI_CHANGE_EVENT, &link);
}

void VekSrm::announceWlanSettings(const _WlanInfo& cur, const _Wlan& prev) {
    if (cur.state == state_connected && cur.freqBand != prev.freqBand) {
        VEK_LOGW("SRM processCommand: frequency changed from %s to %s", bandName(prev.freqBand),
                 bandName(cur.freqBand));
        dispatchEvent(SRM_WLAN_BAND_CHANGE_EVENT, &cur);
    }
    if (cur.wifiSwitchState != prev.wifiSwitchState) {
        VEK_LOGD("SRM processCommand: wifiSwitchState changed from %d to %d", prev.wifiSwitchState,
                 cur.wifiSwitchState);
        const VekSrmWifiSwitchState switchState = {cur.wifiSwitchState};
        dispatchEvent(SRM_WIFI_SWITCH_STATE_EVENT, &switchState);
    } else if (cur.wifiState != prev.wifiState) {
        VEK_LOGD("SRM processCommand: wifiState changed from %d to %d", prev.wifiState,
                 cur.wifiState);
        const VekSrmWifiState state = {cur.wifiState};
        dispatchEvent(SRM_WIFI_STATE_EVENT, &state);
    }
}

// While it renews a lease the framework reports connecting and then connected again, although the
// network never went away.
bool VekSrm::isDhcpRenewState(const _WlanInfo& cur, const _Wlan& prev) {
    const bool sameLease = isSameLease(cur, prev);
    VEK_LOGD("dhcprenew check: state %d to %d, same lease %d", prev.state, cur.state, sameLease);
    if (inDhcpRenew) {
        VEK_LOGD("Exiting dhcprenew state");
        inDhcpRenew = false;
        return prev.state == state_connecting && cur.state == state_connected && sameLease;
    }
    if (prev.state == state_connected && cur.state == state_connecting && sameLease) {
        VEK_LOGD("Entering dhcprenew state");
        inDhcpRenew = true;
    }
    return inDhcpRenew;
}

void VekSrm::handleWlanConnectivityUp(const _VekWlanFamType* report) {
    VEK_LOGD("SRM processCommand - VEK_NOTIFY_WLAN_CONNECTIVITY_UP_CMD");
    if (inDhcpRenew) {
        VEK_LOGD("squelching VEK_NOTIFY_WLAN_CONNECTIVITY_UP_CMD while in dhcp renew");
        return;
    }
    _Wlan wlan = getWlanInfo();
    if (report == nullptr) {
        VEK_LOGE("Null data received, bailing");
        return;
    }
    const VekSrmNetStatusEventData status = {
        .state = wlan.state,
        .bssid = wlan.bssid,
        .iface = wlan.iface,
        .famInfo = *report,
    };
    VEK_LOGD("SRM processCommand: dispatching: status=%d,bssid=%s, iface=%s, isAndroidValidated=%d",
             status.state, status.bssid, status.iface, report->isAndroidValidated);

    if (report->isAndroidValidated != wlan.isAndroidValidated) {
        wlan.isAndroidValidated = report->isAndroidValidated;
        putResourceInfo(VEK_RESOURCE_WLAN, &wlan);
        VEK_LOGD(
            "SRM processCommand: isAndroidValidated has changed, dispatching "
            "SRM_SQI_CHANGE_EVENT.");
        announceWlanLink(wlan);
    }
    dispatchEvent(SRM_WLAN_CONNECTIVITY_UP_EVENT, &status);
}
