// The routing of the framework's commands, and those that are no status report.
#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

constexpr std::pair<VekSoftApState, vek_network_state_enum_type> kSoftApStates[] = {
    {VEK_SOFTAP_DISABLING, state_disconnecting}, {VEK_SOFTAP_DISABLED, state_disconnected},
    {VEK_SOFTAP_ENABLING, state_connecting},     {VEK_SOFTAP_ENABLED, state_connected},
    {VEK_SOFTAP_FAILED, state_disconnected},
};

vek_network_state_enum_type toNetworkState(uint32_t softApState) {
    for (const auto& [listed, networkState] : kSoftApStates) {
        if (listed == softApState) {
            return networkState;
        }
    }
    VEK_LOGE("Unknown SoftAp state");
    return state_connecting;
}

}  // namespace

void VekSrm::processVekCmd(CommandId cmd, const void* data, void* userdata) {
    VekSrm* srm = getInstance();
    if (srm == nullptr || srm != userdata) {
        VEK_LOGE("SRM processCommand: NULL pointer or instance corrupted");
        return;
    }
    VEK_LOGD("SRM processCommand: Rcvd command, cmdType=%d", cmd);
    srm->handleCommand(cmd, data);
}

void VekSrm::handleCommand(CommandId cmd, const void* data) {
    switch (cmd) {
        case REQUEST_INIT:
            return dispatchEvent(SRM_INIT_EVENT, nullptr);
        case REQUEST_UPDATE_WLAN_INFO:
            return handleWlanReport(static_cast<const _WlanInfo*>(data));
        case REQUEST_UPDATE_WWAN_INFO:
            return handleWwanReport(static_cast<const _WwanInfo*>(data));
        case REQUEST_UPDATE_DEFAULT_NETWORK_INFO:
            return handleDefaultNetwork(static_cast<const _DefaultNetwork*>(data));
        case NOTIFY_NETWORK_REQUEST_INFO:
            return handleNetworkRequestResult(static_cast<const _ratInfo*>(data));
        case NOTIFY_WLAN_STATUS_PROFILE:
            return handleProfileStatus(static_cast<const VekProfileWlanStatus*>(data));
        case VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT:
            return handleNatKeepAliveResult(static_cast<const VekNatKeepAliveResultInfo*>(data));
        case NOTIFY_WLAN_CONNECTIVITY_UP:
            return handleWlanConnectivityUp(static_cast<const _VekWlanFamType*>(data));
        case NOTIFY_WIFI_AP_INFO:
            return handleSoftApInfo(static_cast<const VekWifiApInfoType*>(data));
        case NOTIFY_WIFI_P2P_INFO:
            return handleP2pInfo(static_cast<const VekWifiP2pInfoType*>(data));
        case NOTIFY_IMS_PROFILE_OVERRIDE_SETTING:
            return handleProfileOverride(static_cast<const _IMSProfileOverrideSetting*>(data));
        default:
            VEK_LOGD("SRM processCommand: Not SRM Cmd");
    }
}

void VekSrm::handleDefaultNetwork(const _DefaultNetwork* report) {
    VEK_LOGD("SRM processCommand - DEFAULT NETWORK: %s (%d)",
             VekUtils::getVekRatStr(defaultNetwork), defaultNetwork);
    if (report == nullptr || report->rat == defaultNetwork) {
        return;
    }
    defaultNetwork = report->rat;
    if (!isBetween(defaultNetwork, rat_wwan, rat_invalid)) {
        VEK_LOGW("new default network (%d) is not a valid RAT type", defaultNetwork);
        defaultNetwork = rat_invalid;
    }
    VEK_LOGD("SRM processCommand - DEFAULT NETWORK CHANGED TO: %s (%d)",
             VekUtils::getVekRatStr(defaultNetwork), defaultNetwork);
    const VekSrmDefaultNetworkChangeEventData change = {defaultNetwork};
    dispatchEvent(SRM_DEFAULT_NETWORK_CHANGE_EVENT, &change);
}

void VekSrm::handleNetworkRequestResult(const _ratInfo* report) {
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: VEK_NOTIFY_NETWORK_REQUEST_INFO data corrupted");
        return;
    }
    _ratInfo result = *report;
    terminateText(result.iface);
    terminateText(result.ifaceV6);
    terminateText(result.ipV4Addr);
    terminateText(result.ipV6Addr);
    terminateText(result.timeStamp);
    VEK_LOGD(
        "SRM processCommand: VEK_NOTIFY_NETWORK_REQUEST_INFO on Rat %d, netHdl: %llu, slot: %d, "
        "errorCause: %d",
        result.rat, static_cast<unsigned long long>(result.netHdl), result.slot, result.errorCause);
    dispatchEvent(SRM_NETWORK_REQUEST_INFO_EVENT, &result);
}

void VekSrm::handleProfileStatus(const VekProfileWlanStatus* report) {
    VEK_LOGD("SRM processCommand: NOTIFY_WLAN_STATUS_PROFILE");
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: NOTIFY_WLAN_STATUS_PROFILE data corrupted");
        return;
    }
    VekProfileWlanStatus status = *report;
    terminateText(status.profile);
    dispatchEvent(SRM_WLAN_STATUS_PROFILE_EVENT, &status);
}

void VekSrm::handleNatKeepAliveResult(const VekNatKeepAliveResultInfo* report) {
    VEK_LOGD("SRM processCommand: VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT");
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT data corrupted");
        return;
    }
    const VekNatKeepAliveResultInfo result = *report;
    dispatchEvent(SRM_NAT_KEEP_ALIVE_RESULT_EVENT, &result);
}

void VekSrm::handleProfileOverride(const _IMSProfileOverrideSetting* report) {
    if (report != nullptr) {
        imsProfileOverride = report->isOverrideSet != 0;
    }
}

void VekSrm::handleSoftApInfo(const VekWifiApInfoType* report) {
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: NOTIFY_WIFI_AP_INFO data corrupted");
        return;
    }
    announceAccessPoint(SRM_WIFI_AP_INFO_EVENT, rat_softap, toNetworkState(report->currState));
}

void VekSrm::handleP2pInfo(const VekWifiP2pInfoType* report) {
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: NOTIFY_WIFI_P2P_INFO data corrupted");
        return;
    }
    VEK_LOGD("WifiP2pInfo, currState = %d", report->currState);
    announceAccessPoint(SRM_WIFI_P2P_INFO_EVENT, rat_p2p,
                        static_cast<vek_network_state_enum_type>(report->currState));
}

void VekSrm::updateSoftApInfo() {
    announceAccessPoint(SRM_WIFI_AP_INFO_EVENT, rat_softap, state_connected);
}

void VekSrm::updateP2pInfo() {
    announceAccessPoint(SRM_WIFI_P2P_INFO_EVENT, rat_p2p, state_connected);
}

void VekSrm::announceAccessPoint(SrmEvent event, vek_rat_type rat,
                                 vek_network_state_enum_type state) {
    const VekSrmSqiChangeEventData accessPoint = {.network_type = rat, .status = state};
    dispatchEvent(event, &accessPoint);
}
