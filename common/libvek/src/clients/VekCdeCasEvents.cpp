// What the client service makes of the resource manager's events about WLAN and WWAN.
#include <utility>

#include "clients/VekCdeCas.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

/// Whether going from `previous` to `current` is news: WLAN went on or off, or its state has
/// become known.
template <typename State, typename IsOn>
bool isNews(State previous, State current, State unknown, IsOn isOn) {
    return isOn(previous) != isOn(current) || (previous == unknown && current != unknown);
}

constexpr bool isSwitchOn(VekWifiSwitchState state) {
    return state == VEK_WIFI_SWITCH_ENABLED;
}

constexpr const char* enabledText(bool enabled) {
    return enabled ? "Enabled" : "Disabled";
}

}  // namespace

VekNetworkCache* VekCdeCas::cacheFromRat(vek_rat_type rat) {
    if (rat == rat_wlan) {
        return &mWlanCache;
    }
    if (rat != rat_wwan) {
        VEK_LOGI("Unknown network type in cache lookup, defaulting to WWAN");
    }
    return &mWwanCache;
}

void VekCdeCas::sendNetConfigChangeEvent(const VekSrmSqiChangeEventData& event) {
    VEK_LOGI(
        "Network Change Event - network_type:%d subtype:%d status:%d ipaddr:%s iface:%s "
        "ipaddrv6:%s ifacev6:%s bssid:%s",
        event.network_type, event.subtype, event.status, orNull(event.ipaddr), orNull(event.iface),
        orNull(event.ipaddrv6), orNull(event.ifacev6), orNull(event.bssid));
    VekNetworkCache& cache = *cacheFromRat(event.network_type);
    const bool isWlan = event.network_type == rat_wlan;
    if (isWlan) {
        updateWlanCache(event);
    } else {
        updateWwanCache(event);
    }

    if (!cache.isNetConfigUpdateNeeded()) {
        if (cache.isUmoClientUpdateNeeded() && isWlan) {
            tellWifiListener(wlanRecord());
        }
    } else if (isWlan) {
        const CasWlanNetConfigType record = wlanRecord();
        VEK_LOGD("Sending CAS_WLAN_NETCFG_INFO, netType:%d", record.netConfig.type.netType);
        announceWlan(record);
    } else {
        announceWwan();
    }
}

void VekCdeCas::updateWlanCache(const VekSrmSqiChangeEventData& event) {
    VEK_LOGD("Updating wlan cache");
    const _Wlan wlan = mSrm != nullptr ? mSrm->getWlanInfo() : _Wlan();
    VEK_LOGD("sendNetConfigChangeEvent CountryCode : %s", wlan.countryCode);
    mWlanCache.updateNetworkConfig(event.subtype, event.status, event.ipaddr, event.iface,
                                   event.ipaddrv6, event.ifacev6, event.bssid, wlan.ssid,
                                   wlan.dnsAddrs, wlan.isAndroidValidated, wlan.countryCode);
}

void VekCdeCas::updateWwanCache(const VekSrmSqiChangeEventData& event) {
    VEK_LOGD("Updating wwan cache");
    mWwanCache.updateNetworkConfig(event.subtype, event.status, event.ipaddr, event.iface,
                                   event.ipaddrv6, event.ifacev6, VekNetworkCache::kNoHandle,
                                   slot_unspecified, bringup_unknown);
}

void VekCdeCas::sendDefaultNetworkChangeEvent(const VekSrmDefaultNetworkChangeEventData& event) {
    mWwanCache.updateDefaultNetwork(event.rat);
    mWlanCache.updateDefaultNetwork(event.rat);
    VekNetworkCache& cache = *cacheFromRat(event.rat);
    VEK_LOGD("sendDefaultNetworkChangeEvent");
    if (!cache.isNetConfigUpdateNeeded()) {
        return;
    }

    if (event.rat == rat_wlan) {
        const CasWlanNetConfigType record = wlanRecord();
        VEK_LOGD("Sending CAS_WLAN_NETCFG_INFO");
        announceWlan(record);
    } else {
        announceWwan();
        VEK_LOGD("Sending WLAN available with is_default false since WWAN is default");
        tellWifiListener(wlanRecord());
    }
}

void VekCdeCas::announceWwan() {
    const CasWwanNetConfigType record = wwanRecord();
    VEK_LOGD("Sending CAS_WWAN_NETCFG_INFO");
    sendNotification(CAS_WWAN_NETCFG_INFO, record, netCfgClients, true);
}

void VekCdeCas::announceWlan(const CasWlanNetConfigType& record) {
    tellWifiListener(record);
    sendNotification(CAS_WLAN_NETCFG_INFO, record, netCfgClients, true);
}

void VekCdeCas::sendWifiStateChangeEvent(const VekSrmWifiState* event) {
    if (event == nullptr) {
        return;
    }
    const VekWifiState previous = std::exchange(wifiState, event->state);
    if (isNews(previous, wifiState, VEK_WIFI_UNKNOWN, isWifiOn)) {
        VEK_LOGI("Wifi State Change Event - wifi is :%s", enabledText(isWifiOn(wifiState)));
        tellWifiStateListener(isWifiOn(wifiState));
    }
}

void VekCdeCas::sendWifiSwitchStateChangeEvent(const VekSrmWifiSwitchState* event) {
    if (event == nullptr) {
        return;
    }
    const VekWifiSwitchState previous = std::exchange(wifiSwitchState, event->state);
    if (isNews(previous, wifiSwitchState, VEK_WIFI_SWITCH_UNKNOWN, isSwitchOn)) {
        VEK_LOGI("Wifi Switch State Change Event - wifi is :%s",
                 enabledText(isSwitchOn(wifiSwitchState)));
        tellWifiStateListener(isSwitchOn(wifiSwitchState));
    }
}

void VekCdeCas::tellWifiStateListener(bool enabled) const {
    if (wifiStateCb != nullptr) {
        wifiStateCb(enabled, wifiStateData);
    }
}

void VekCdeCas::sendWifiApInfoEvent(const VekSrmSqiChangeEventData& event) {
    announceAccessPoint(event.network_type, event.status);
}

void VekCdeCas::sendWifiP2pInfoEvent(const VekSrmSqiChangeEventData& event) {
    VEK_LOGI("%s:%d: WiFi P2P Info Event - currState: %d", __func__, __LINE__, event.status);
    announceAccessPoint(rat_p2p, event.status);
}

void VekCdeCas::announceAccessPoint(vek_rat_type rat, vek_network_state_enum_type state) const {
    if (state != state_connected && state != state_disconnected) {
        return;
    }
    CasWlanNetConfigType record;
    record.netConfig.type.netType = rat;
    record.netConfig.isConnected = state == state_connected;
    tellWifiListener(record);
}
