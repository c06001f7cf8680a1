// What the other rooms ask of the modem: each operation finds its client and forwards.
#include "modem/VekUmo.h"
#include "modem/VekUmoDsd.h"
#include "modem/VekUmoImsa.h"
#include "modem/VekUmoWds.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

wds_bind_subscription_enum_v01 toSubscription(int slotId) {
    return static_cast<wds_bind_subscription_enum_v01>(slotId);
}

wds_latency_level_type_enum_v01 toLevel(int level) {
    return static_cast<wds_latency_level_type_enum_v01>(level);
}

}  // namespace

void VekUmo::reportImsRegistrationState() {
    for (const vek_umo_enum_type key : {VEK_UMO_IMSA, VEK_UMO_IMSA_SECONDARY}) {
        if (auto* imsa = findClient<VekUmoImsa>(key)) {
            imsa->reportImsRegistrationState();
        }
    }
}

bool VekUmo::setLoActivity(dsd_wwan_activity_enum_type_v01 activity) {
    VEK_LOGD("Setting dsd wwan activity %d", activity);
    if (!mDsdClient.isOpen()) {
        VEK_LOGE("Modem UMO not connected");
        return false;
    }
    const UmoOutcome outcome =
        mDsdClient.send(DSD_SET_WWAN_ACTIVITY_REQ, dsd_set_wwan_activity_req_msg_v01{activity});
    if (outcome.done()) {
        return true;
    }
    if (!outcome.sent()) {
        VEK_LOGE("Failed to send wwan activity req, rc %d", outcome.retVal);
    } else if (outcome.error == toInt(UMO_ERR_NOT_SUPPORTED_V01)) {
        VEK_LOGE("Modem does not support wwan activity req");
    } else {
        VEK_LOGE("Modem refused wwan activity req: result %d error %d", outcome.result,
                 outcome.error);
    }
    return false;
}

void VekUmo::setDataLowLatencyLevel(int slotId, int uplink, int downlink,
                                    bool enableConnectionExtension) {
    VEK_LOGD("%s() slotId: %d, uplink: %d, downlink: %d, enableConnectionExtension: %d", __func__,
             slotId, uplink, downlink, enableConnectionExtension);
    if (auto* wds = findClient<VekUmoWds>(VEK_UMO_WDS)) {
        wds->setLevel(toSubscription(slotId), toLevel(uplink), toLevel(downlink),
                      enableConnectionExtension);
    }
}

void VekUmo::setDataLowLatencyPriorityData(bool priority) {
    VEK_LOGD("%s() priority: %d", __func__, priority);
    if (auto* wds = findClient<VekUmoWds>(VEK_UMO_WDS)) {
        wds->prioritizeDefaultDataSubscription(priority);
    }
}

void VekUmo::resetDataLowLatencyLevelAndPriorityData(int slotId, int uplink, int downlink,
                                                     bool priority,
                                                     bool enableConnectionExtension) {
    VEK_LOGD(
        "%s() slotId: %d, uplink: %d, downlink: %d, priority: %d, enableConnectionExtension: %d",
        __func__, slotId, uplink, downlink, priority, enableConnectionExtension);
    if (auto* wds = findClient<VekUmoWds>(VEK_UMO_WDS)) {
        wds->resetLevelAndPriorityData(toSubscription(slotId), toLevel(uplink), toLevel(downlink),
                                       priority, enableConnectionExtension);
    }
}

bool VekUmo::setDynamicDDSSwitch(bool enable) {
    auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD);
    return dsd != nullptr && dsd->configDynamicDDSSwitch(enable) &&
           dsd->registerCurrentDDSIndication(enable);
}

bool VekUmo::clearAppPreferences() {
    auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD);
    return dsd != nullptr && dsd->clearAppPreferences();
}

bool VekUmo::getAppList() {
    auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD);
    return dsd != nullptr && dsd->getAppList();
}

bool VekUmo::getAppPreference(const std::string& appName, AppPreference& out) {
    auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD);
    return dsd != nullptr && dsd->getAppPreference(appName, out);
}

bool VekUmo::configAppPreference(const std::string& appName, const AppPreference& pref) {
    auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD);
    return dsd != nullptr && dsd->configAppPreference(appName, pref);
}

void VekUmo::sendRequest(vek_umo_enum_type service, uint32_t messageId,
                         std::vector<uint8_t>& payload, SubscriptionType subscription,
                         uint32_t instance, const std::string& ifname, void* cookie) {
    if (VekUmoSvc* client = findClient(service)) {
        client->sendRequest(messageId, payload, subscription, instance, ifname, cookie);
    }
}

void VekUmo::registerRespListener(vek_umo_enum_type service, UmoResponseListener listener) {
    if (VekUmoSvc* client = findClient(service)) {
        client->registerRespListener(std::move(listener));
    }
}

void VekUmo::releaseRespListener(vek_umo_enum_type service, const UmoResponseListener& listener) {
    if (VekUmoSvc* client = findClient(service)) {
        client->releaseRespListener(listener);
    }
}

void VekUmo::registerIndListener(vek_umo_enum_type service, UmoIndicationListener listener) {
    if (VekUmoSvc* client = findClient(service)) {
        client->registerIndListener(std::move(listener));
    }
}

void VekUmo::releaseIndListener(vek_umo_enum_type service, const UmoIndicationListener& listener) {
    if (VekUmoSvc* client = findClient(service)) {
        client->releaseIndListener(listener);
    }
}

void VekUmo::registerCurrentDDSListener(CurrentDDSListener listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->registerCurrentDDSListener(std::move(listener));
    }
}

void VekUmo::releaseCurrentDDSListener(const CurrentDDSListener& listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->releaseCurrentDDSListener(listener);
    }
}

void VekUmo::registerClearAppPreferencesListener(ClearAppPreferencesListener listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->registerClearAppPreferencesListener(std::move(listener));
    }
}

void VekUmo::releaseClearAppPreferencesListener(const ClearAppPreferencesListener& listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->releaseClearAppPreferencesListener(listener);
    }
}

void VekUmo::registerGetAppListListener(GetAppListListener listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->registerGetAppListListener(std::move(listener));
    }
}

void VekUmo::releaseGetAppListListener(const GetAppListListener& listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->releaseGetAppListListener(listener);
    }
}

void VekUmo::registerConfigAppPreferenceListener(ConfigAppPreferenceListener listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->registerConfigAppPreferenceListener(std::move(listener));
    }
}

void VekUmo::releaseConfigAppPreferenceListener(const ConfigAppPreferenceListener& listener) {
    if (auto* dsd = findClient<VekUmoDsd>(VEK_UMO_DSD)) {
        dsd->releaseConfigAppPreferenceListener(listener);
    }
}

void VekUmo::dumpReport(const dsd_wifi_meas_report_req_msg_v01& report) {
    VekUmoDsd::dumpReport(report);
}
