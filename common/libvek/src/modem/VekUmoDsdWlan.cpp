// The WLAN as the modem is told of it, and what the modem wants of it: a fresh country code, and
// the 5 GHz band for itself.
#include <arpa/inet.h>

#include <cstdio>

#include "modem/VekUmoDsd.h"
#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wlan/UnlicensedWifiManager.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr int kEndOf24GhzBandMhz = 3000;
constexpr int kStartOf5GhzBandMhz = 5000;

struct Association {
    dsd_wifi_assoc_type_enum_v01 type;
    VekWiFiModeType mode;
    VekResourceType table;
};

constexpr Association kAssociations[] = {
    {DSD_ASSOC_P2P_GROUP_OWNER, VEK_WIFI_MODE_P2P_GO, VEK_RESOURCE_P2P},
    {DSD_ASSOC_P2P_CLIENT, VEK_WIFI_MODE_P2P_CLIENT, VEK_RESOURCE_P2P},
    {DSD_ASSOC_STATION, VEK_WIFI_MODE_STA, VEK_RESOURCE_STATION},
    {DSD_ASSOC_SOFTAP, VEK_WIFI_MODE_SAP, VEK_RESOURCE_SOFTAP},
};

void fillState(dsd_wifi_connection_status_enum_v01 status, _Wlan& wlan) {
    const bool connected = status == DSD_WIFI_CONNECTED || status == DSD_WIFI_CONNECTED_TO_INTERNET;
    wlan.state = connected ? state_connected : state_disconnected;
    wlan.wifiState = connected ? VEK_WIFI_ENABLED : VEK_WIFI_DISABLED;
    wlan.wifiSwitchState = connected ? VEK_WIFI_SWITCH_ENABLED : VEK_WIFI_SWITCH_DISABLED;
}

void fillBssid(const uint8_t (&bssid)[kDsdBssidSize], _Wlan& wlan) {
    snprintf(wlan.bssid, sizeof wlan.bssid, "%02x:%02x:%02x:%02x:%02x:%02x", bssid[0], bssid[1],
             bssid[2], bssid[3], bssid[4], bssid[5]);
}

void fillBand(int frequencyMhz, _Wlan& wlan) {
    if (frequencyMhz < kEndOf24GhzBandMhz) {
        wlan.freqBand = VEK_BAND_2_4GHZ;
    } else if (frequencyMhz >= kStartOf5GhzBandMhz) {
        wlan.freqBand = VEK_BAND_5GHZ;
    } else {
        VEK_LOGE("Invalid frequency: %d", frequencyMhz);
    }
}

void fillAddresses(const dsd_wlan_available_req_msg_v01& req, _Wlan& wlan) {
    const struct {
        uint8_t valid;
        int family;
        const uint8_t* bytes;
        char* text;
    } addresses[] = {
        {req.ipv4_valid, AF_INET, req.ipv4, wlan.ipAddr},
        {req.ipv6_valid, AF_INET6, req.ipv6, wlan.ipAddrV6},
        {req.primary_dns_ipv4_valid, AF_INET, req.primary_dns_ipv4, wlan.dnsAddrs[0]},
        {req.secondary_dns_ipv4_valid, AF_INET, req.secondary_dns_ipv4, wlan.dnsAddrs[1]},
        {req.primary_dns_ipv6_valid, AF_INET6, req.primary_dns_ipv6, wlan.dnsAddrs[2]},
        {req.secondary_dns_ipv6_valid, AF_INET6, req.secondary_dns_ipv6, wlan.dnsAddrs[3]},
    };
    for (const auto& address : addresses) {
        if (address.valid != 0) {
            inet_ntop(address.family, address.bytes, address.text, kIpAddrSize);
        }
    }
}

/// Answers the table in which such a record is kept.
VekResourceType fillMode(dsd_wifi_assoc_type_enum_v01 type, _Wlan& wlan) {
    for (const Association& association : kAssociations) {
        if (association.type == type) {
            wlan.mode = association.mode;
            return association.table;
        }
    }
    VEK_LOGE("Invalid wifi_assoc_type = %d", toInt(type));
    return VEK_RESOURCE_STATION;
}

void logStatus(const dsd_wlan_available_req_msg_v01& req) {
    VEK_LOGD(
        "Wifi status: SSID %.*s, connection status %d, assoc type valid %d, assoc type %d, "
        "default route %d, frequency %d",
        toInt(sizeof req.ssid), req.ssid, toInt(req.connection_status), req.wifi_assoc_type_valid,
        toInt(req.wifi_assoc_type), req.is_default_route, req.frequency_mhz);
}

}  // namespace

void VekUmoDsd::sendWifiAvailableStatus(const dsd_wlan_available_req_msg_v01& req) {
    logStatus(req);
    if (const UmoOutcome outcome = mClient.send(DSD_WLAN_AVAILABLE_REQ, req); outcome.done()) {
        VEK_LOGD("Sent wifi status report successfully");
    } else {
        VEK_LOGE("Sending of Wifi status report failed retVal %d", outcome.retVal);
    }

    _Wlan wlan;
    cacheWifiAvailableStatus(req, wlan);
    UnlicensedWifiManager* manager = UnlicensedWifiManager::getInstance();
    if (req.connection_status_valid == kUmoTrue && manager->getVacateRunningFlag()) {
        manager->updateWiFiStatusChangeEvent(wlan);
    }
    mLastWifiStatus = req;
}

void VekUmoDsd::cacheWifiAvailableStatus(const dsd_wlan_available_req_msg_v01& req, _Wlan& wlan) {
    if (req.connection_status_valid != 0) {
        fillState(req.connection_status, wlan);
    }
    if (req.ssid_valid != 0) {
        copyText(wlan.ssid, textOf(req.ssid));
    }
    fillBssid(req.bssid, wlan);
    if (req.frequency_valid != 0) {
        fillBand(req.frequency_mhz, wlan);
    }
    fillAddresses(req, wlan);
    const VekResourceType table = fillMode(req.wifi_assoc_type, wlan);
    mSrm.putResourceInfo(table, &wlan);
}

void VekUmoDsd::handleRefreshCountryCodeInd() {
    VEK_LOGV("sending unsolicited message. type:%s (%d)",
             VekUtils::getVekMsgStr(REQUEST_COUNTRY_CODE_REFRESH), REQUEST_COUNTRY_CODE_REFRESH);
    VekCom::sendUnsolicitedMsgServer(REQUEST_COUNTRY_CODE_REFRESH, nullptr);
}

void VekUmoDsd::handleWiFiBandVacateInd(const VekUmoDsdIndInfo_s& info) {
    dsd_wifi_band_vacate_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the Wifi set wlan 5GHz Vacate indindication message");
    } else if (ind.vacate == DSD_VACATE_REQUIRED) {
        vacateBand();
    } else {
        UnlicensedWifiManager::getInstance()->sendWiFiVacateRequest(WIFI_VACATE_REQ_NOT_REQUIRED);
        VEK_LOGD("WiFi Band Vacate is not required from Modem");
    }
}

void VekUmoDsd::vacateBand() {
    UnlicensedWifiManager* manager = UnlicensedWifiManager::getInstance();
    manager->initialize(&mSrm, &mCom);
    const bool vacated = manager->sendWiFiVacateRequest(WIFI_VACATE_REQ_START);
    VEK_LOGD("%s", vacated ? "Currently Vacated" : "Vacate not allowed");

    const dsd_wifi_band_vacate_ack_req_msg_v01 ack = {.vacated = vacated};
    const UmoOutcome outcome = mClient.send(DSD_WIFI_BAND_VACATE_ACK_REQ, ack);
    if (!outcome.done()) {
        VEK_LOGE("Ack to set wifi vacate retVal %d", outcome.retVal);
        return;
    }
    VEK_LOGD("Sent ACK for Set WiFi 5Ghz Vacate Indication");
}
