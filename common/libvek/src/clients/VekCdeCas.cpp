// The client service's list of clients, and how a record reaches them.
#include "clients/VekCdeCas.h"

#include <algorithm>
#include <vector>

#include "clients/WqeProfile.h"
#include "network/VekSrm.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

constexpr char kDefaultProfile[] = "DEFAULT_PROFILE";

}  // namespace

VekCdeCas::VekCdeCas(VekTimer& timer, VekCom& com, VekWqeInterface* wqe)
    : mSrm(VekSrm::getInstance()),
      mTimer(timer),
      mCom(com),
      mWlanCache(kDefaultProfile),
      mWqe(wqe) {
    mWwanCache.updateDefaultNetwork(rat_wwan);
    mWlanCache.updateDefaultNetwork(rat_wwan);
    VEK_LOGI("CAS is initialized");
}

VekCdeCas::~VekCdeCas() {
    VEK_LOGI("CAS is destroyed");
}

void VekCdeCas::addCallback(const CasClientCb& client, std::list<CasClientCb>& clients) {
    if (std::find(clients.begin(), clients.end(), client) == clients.end()) {
        clients.push_back(client);
    }
}

void VekCdeCas::removeCallback(const CasClientCb& client, std::list<CasClientCb>& clients) {
    clients.remove(client);
}

void VekCdeCas::registerForWlanNetConfigChange(const CasClientCb& client, void* /*unused*/) {
    addCallback(client, netCfgClients);
    if (mWlanCache.isDefaultNetwork()) {
        sendCachedNotification(CAS_WLAN_NETCFG_INFO, client, false);
    } else {
        VEK_LOGW("Wlan not default. Not sending client cached notification");
    }
}

void VekCdeCas::registerForWwanNetConfigChange(const CasClientCb& client, void* /*unused*/) {
    addCallback(client, netCfgClients);
    if (mWwanCache.isDefaultNetwork()) {
        sendCachedNotification(CAS_WWAN_NETCFG_INFO, client, false);
    } else {
        VEK_LOGW("Wwan not default. Not sending client cached notification");
    }
}

void VekCdeCas::deregisterForWlanNetConfigChange(const CasClientCb& client) {
    removeCallback(client, netCfgClients);
}

void VekCdeCas::deregisterForWwanNetConfigChange(const CasClientCb& client) {
    removeCallback(client, netCfgClients);
}

void VekCdeCas::deregisterForAllNetConfig(const CasClientCb& client) {
    removeCallback(client, netCfgClients);

    // Leaving a profile may erase it.
    std::vector<std::string> names;
    names.reserve(wqeProfiles.size());
    for (const auto& [key, profile] : wqeProfiles) {
        names.push_back(key.profileName);
    }
    for (const std::string& name : names) {
        deregisterForNoninternetService(client, name.c_str());
    }

    // The host has been called meanwhile, and may have registered the client again.
    removeCallback(client, netCfgClients);
}

void VekCdeCas::registerForWifiNotification(const CasClientCb& client, const char* profile,
                                            const _CQEClientOverrides& overrides,
                                            const std::string& operatorName,
                                            CasRecordCallback callback, void* data) {
    if (profile != nullptr) {
        registerForNoninternetServiceInternal(client, profile, operatorName, overrides);
        return;
    }
    wifiNotifyCb = callback;
    wifiNotifyData = data;
    registerForWlanNetConfigChange(client);
}

void VekCdeCas::registerForWifiStateChangeNotification(WifiStateCallback callback, void* data) {
    wifiStateCb = callback;
    wifiStateData = data;
}

void VekCdeCas::sendCachedNotification(MessageId message, const CasClientCb& client, bool notify) {
    VEK_LOGI("sendCachedNotification type = %d", message);
    const auto send = [&](const auto& record) {
        if (client.type == CAS_CLIENT_HIDL) {
            sendOverHidl(client, message, &record, notify);
        } else {
            VEK_LOGE("Error: no operation on CasClientCb type(%d) for message = %d",
                     toInt(client.type), message);
        }
    };
    switch (message) {
        case CAS_WWAN_NETCFG_INFO:
            VEK_LOGI("Sending cached wwan net config notification to callback");
            send(wwanRecord());
            break;
        case CAS_WLAN_NETCFG_INFO:
            VEK_LOGI("Sending cached wlan net config notification to callback");
            sendCachedWlanNotification(client, notify);
            break;
        case CAS_NETWORK_REQUEST_INFO:
            VEK_LOGI("Sending cached network request notification to callback");
            send(HoxNetConfigType{});
            break;
        case CAS_FEATURE_STATUS_INFO: {
            VEK_LOGI("Sending feature status notification to callback");
            CasFeatureInfoType record;
            mFeatureCache.genFeatureStatusStruct(JIV_FEATURE_WQE, record);
            send(record);
            break;
        }
        default:
            VEK_LOGW("unknown CasRspType: %d, cannot send cached notification", message);
    }
}

void VekCdeCas::sendCachedWlanNotification(const CasClientCb& client, bool notify) {
    const CasWlanNetConfigType record = wlanRecord();
    if (client.type == CAS_CLIENT_HIDL) {
        sendOverHidl(client, CAS_WLAN_NETCFG_INFO, &record, notify);
    } else if (client.type == CAS_CLIENT_IN_PROCESS && wifiNotifyCb != nullptr) {
        tellWifiListener(record);
    } else {
        VEK_LOGE("Error: no operation for type = %d", toInt(client.type));
    }
}

void VekCdeCas::sendEmptyIfNoDefaultNet(const CasClientCb& client) {
    const VekWwanNetworkCache noNetwork;
    if (mWwanCache.isDefaultNetwork() || mWlanCache.isDefaultNetwork()) {
        return;
    }
    CasWwanNetConfigType record;
    noNetwork.genNetConfigStruct(record);
    replayOverHidl(client, CAS_WWAN_NETCFG_INFO, &record);
}

void VekCdeCas::setWlanConnectivity(bool connected) {
    VEK_LOGI("setting isWlanConnected to %s", boolText(connected));
    isWlanConnected = connected;
}

CasWwanNetConfigType VekCdeCas::wwanRecord() const {
    CasWwanNetConfigType record;
    mWwanCache.genNetConfigStruct(record);
    return record;
}

CasWlanNetConfigType VekCdeCas::wlanRecord() const {
    CasWlanNetConfigType record;
    mWlanCache.genNetConfigStruct(record);
    return record;
}

void VekCdeCas::tellWifiListener(CasWlanNetConfigType record) const {
    if (wifiNotifyCb != nullptr) {
        wifiNotifyCb(&record, wifiNotifyData);
    }
}

template <typename Record, typename Clients>
void VekCdeCas::sendNotification(MessageId message, const Record& record, const Clients& clients,
                                 bool notify) {
    VEK_LOGI("Sending Notifications call back");
    // No snapshot is needed: whatever a HIDL client does in answer waits in the API's queue.
    for (const CasClientCb& client : clients) {
        if (client.type == CAS_CLIENT_HIDL) {
            sendOverHidl(client, message, &record, notify);
        } else {
            VEK_LOGE("Warning: no operation on CasClientCb type(%d)", toInt(client.type));
        }
    }
}

template void VekCdeCas::sendNotification(MessageId, const CasWwanNetConfigType&,
                                          const std::list<CasClientCb>&, bool);
template void VekCdeCas::sendNotification(MessageId, const CasWlanNetConfigType&,
                                          const std::list<CasClientCb>&, bool);
template void VekCdeCas::sendNotification(MessageId, const HoxNetConfigType&,
                                          const std::set<CasClientCb>&, bool);

void VekCdeCas::replayOverHidl(const CasClientCb& client, MessageId message, const void* record) {
    if (client.type == CAS_CLIENT_HIDL) {
        sendOverHidl(client, message, record, false);
    } else {
        VEK_LOGE("Error: no operation on CasClientCb type(%d)", toInt(client.type));
    }
}

void VekCdeCas::sendOverHidl(const CasClientCb& client, MessageId message, const void* record,
                             bool notify) {
    VEK_LOGV("sending unsolicited message. type:%s (%d), notify: %s",
             VekUtils::getVekMsgStr(message), message, boolText(notify));
    VekCom::sendUnsolicitedMsgApi(client.hidl, message, record, notify);
}
