#include "clients/VekCde.h"

#include "Vek.h"
#include "clients/VekCdeCas.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CDE;

constexpr SrmEvent kSubscribedEvents[] = {
    SRM_SQI_CHANGE_EVENT,    SRM_DEFAULT_NETWORK_CHANGE_EVENT,
    SRM_FIRST_HOST_EVENT,    SRM_FEATURE_STATUS_EVENT,
    SRM_SECOND_HOST_EVENT,   SRM_NETWORK_REQUEST_INFO_EVENT,
    SRM_INIT_EVENT,          SRM_WIFI_AP_INFO_EVENT,
    SRM_WIFI_P2P_INFO_EVENT, SRM_WLAN_STATUS_PROFILE_EVENT,
    SRM_WIFI_STATE_EVENT,    SRM_WIFI_SWITCH_STATE_EVENT,
};

template <typename Payload>
void passOn(VekCdeCas& cas, void (VekCdeCas::*operation)(const Payload&), const void* payload) {
    if (payload != nullptr) {
        (cas.*operation)(*static_cast<const Payload*>(payload));
    }
}

}  // namespace

VekCde* VekCde::instancePtr = nullptr;

VekCde::VekCde(Vek& vek, VekTimer& timer, VekWqeInterface* wqe) {
    VEK_LOGI("VekCde Constructor called \n");
    if (instancePtr != nullptr) {
        VEK_LOGE("Trying to create another instance of VekCde when one already exists");
    } else {
        instancePtr = this;
    }
    mCas = std::make_unique<VekCdeCas>(timer, vek.getCom(), wqe);
    cdeInit();
}

// Only the instance itself gives the place up: a refused second engine going away must not leave
// the first one deaf.
VekCde::~VekCde() {
    if (instancePtr == this) {
        instancePtr = nullptr;
    }
}

VekCde* VekCde::getInstance() {
    if (instancePtr == nullptr) {
        VEK_LOGE("VekCde is not initialzed. Cannot get instance pointer");
    }
    return instancePtr;
}

void VekCde::cdeInit() {
    VEK_LOGI("cdeInit called");
    VekSrm* srm = VekSrm::getInstance();
    if (srm == nullptr) {
        VEK_LOGE("srm is NULL");
        return;
    }
    VEK_LOGW("VekConfigs is disabled, bw estimation will not work");
    // An engine leaves its subscriptions behind. Those that carry this address are an earlier
    // engine's, which would otherwise pass for this one's and have every event handled twice.
    for (const SrmEvent event : kSubscribedEvents) {
        srm->deregEventCallback(event, srmEventHandler, this);
        srm->regEventCallback(event, srmEventHandler, this);
    }
    if (srm->hasUserEnabledWqe()) {
        VEK_LOGD("WQE is enabled, updating CAS");
    }
}

void VekCde::srmEventHandler(SrmEvent event, const void* payload, void* cbData) {
    VekCde* instance = getInstance();
    if (cbData == nullptr || cbData != instance) {
        VEK_LOGE("Invalid CbData expected=%p received=%p", static_cast<void*>(instance), cbData);
        return;
    }
    instance->handleEvent(event, payload);
}

void VekCde::handleEvent(SrmEvent event, const void* payload) {
    switch (event) {
        case SRM_INIT_EVENT:
            VEK_LOGI("Vek connection init event");
            mCas->requestBringUpNetwork();
            break;
        case SRM_SQI_CHANGE_EVENT:
            passOn(*mCas, &VekCdeCas::sendNetConfigChangeEvent, payload);
            break;
        case SRM_DEFAULT_NETWORK_CHANGE_EVENT:
            VEK_LOGI("Default network change event");
            passOn(*mCas, &VekCdeCas::sendDefaultNetworkChangeEvent, payload);
            break;
        case SRM_FEATURE_STATUS_EVENT:
            VEK_LOGI("Feature status change event, ignore");
            break;
        case SRM_NETWORK_REQUEST_INFO_EVENT:
            VEK_LOGI("Network Request Info event");
            passOn(*mCas, &VekCdeCas::sendNetworkRequestInfoEvent, payload);
            break;
        case SRM_WIFI_AP_INFO_EVENT:
            VEK_LOGI("Wifi AP Info event");
            passOn(*mCas, &VekCdeCas::sendWifiApInfoEvent, payload);
            break;
        case SRM_WIFI_P2P_INFO_EVENT:
            VEK_LOGI("Wifi P2P Info event");
            passOn(*mCas, &VekCdeCas::sendWifiP2pInfoEvent, payload);
            break;
        case SRM_WIFI_STATE_EVENT:
            mCas->sendWifiStateChangeEvent(static_cast<const VekSrmWifiState*>(payload));
            break;
        case SRM_WIFI_SWITCH_STATE_EVENT:
            mCas->sendWifiSwitchStateChangeEvent(
                static_cast<const VekSrmWifiSwitchState*>(payload));
            break;
        default:
            VEK_LOGW("VekCde Unknown event received. Evt = %d", event);
    }
}

void VekCde::getConnectionUpdate(_Wlan* wlan, _Wwan* wwan) {
    VekSrm* srm = VekSrm::getInstance();
    if (srm == nullptr) {
        VEK_LOGE("error getting instance of srm");
        return;
    }
    srm->getListResourceInfo(1, VEK_RESOURCE_WLAN, wlan);
    srm->getListResourceInfo(1, VEK_RESOURCE_WWAN, wwan);
}
