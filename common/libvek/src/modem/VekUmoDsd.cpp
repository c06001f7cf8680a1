// The life of a DSD client: what it does when the service comes up and when the modem goes down.
#include "modem/VekUmoDsd.h"

#include "modem/IlxInterface.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"
#include "wlan/UnlicensedWifiManager.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr dsd_setting_type_v01 kOn = {.valid = kUmoTrue, .on = kUmoTrue};

}  // namespace

VekUmoDsd::VekUmoDsd(VekSrm& srm, VekCom& com, VekTimer& timer, IlxInterface* ilx,
                     dsd_bind_subscription_enum_v01 subscription)
    : VekUmoSvc(&dsd_umo_idl_service_object_v01, com),
      mSrm(srm),
      mCom(com),
      mIlx(ilx),
      mSubscription(subscription),
      mWakeLock(shareWakeLock(timer)),
      mIndications(com, handleAllDsdInds, this, {.logModule = kLogModule}) {
    VEK_LOGD("VekUmoDsd Xtor for subscription %d", toInt(mSubscription));
    mSrm.regEventCallback(SRM_NAT_KEEP_ALIVE_RESULT_EVENT, srmEventHandler, this);
    UnlicensedWifiManager::getInstance();
}

VekUmoDsd::~VekUmoDsd() {
    mClient.reset();
    mSrm.deregEventCallback(SRM_NAT_KEEP_ALIVE_RESULT_EVENT, srmEventHandler);
    VEK_LOGD("VekUmoDsd D-Xtor for subscription %d", toInt(mSubscription));
}

void VekUmoDsd::svcUp() {
    constexpr ClientTexts kTexts = {
        .noService = "error get dsd service.",
        .alreadyPresent = "umo dsd client is already present, so skipping client initialization.",
    };
    VEK_LOGI("DSD service is up, initialize DSD client for subscription %d", toInt(mSubscription));
    if (!createClient(kTexts, umoDsdIndCb, this)) {
        return;
    }
    if (bindAndRegisterForDsdInd() && mSubscription == DSD_PRIMARY_SUBS) {
        sendInitialModemNotifications();
    }
    sendWiFiServiceCap();
}

void VekUmoDsd::modemDown() {
    VEK_LOGD("modemDown");
    VEK_LOGD("release umo dsd client");
    VekUmoSvc::modemDown();
    if (mNatKeepAliveActive) {
        stopNatKeepAlive();
    }
    if (mIlx != nullptr) {
        mIlx->modemDown(this);
    }
    VEK_LOGD("DSD:registerForUmoSvcUp");
    registerForUmoSvcUp();
}

bool VekUmoDsd::bindAndRegisterForDsdInd() {
    return bindSubscription() && registerForIndications();
}

bool VekUmoDsd::bindSubscription() {
    const dsd_bind_subscription_req_msg_v01 req = {.subscription = mSubscription};
    const UmoOutcome outcome = mClient.send(DSD_BIND_SUBSCRIPTION_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Unable to bind to subscription,retCode: %d, result: %d subs: %d", outcome.retVal,
                 outcome.result, toInt(mSubscription));
        VEK_LOGE("Response error: %d", outcome.error);
        return false;
    }
    VEK_LOGD("Bound to subscription %d!", toInt(mSubscription));
    return true;
}

bool VekUmoDsd::registerForIndications() {
    dsd_indication_register_req_msg_v01 req{};
    req.wqe_profiles = kOn;
    req.nat_keep_alive = kOn;
    // These concern the whole device, so one client hears of them for both subscriptions.
    if (mSubscription == DSD_PRIMARY_SUBS) {
        req.wifi_meas = kOn;
        req.band_vacate = kOn;
        req.country_code = kOn;
    }
    const UmoOutcome outcome = mClient.send(DSD_INDICATION_REGISTER_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Unable to register for indications,retCode: %d, result: %d subs: %d",
                 outcome.retVal, outcome.result, toInt(mSubscription));
        VEK_LOGE("Response error: %d", outcome.error);
        return false;
    }
    VEK_LOGD("Registered for the indications!");
    return true;
}

void VekUmoDsd::sendInitialModemNotifications() {
    if (mLastWifiStatus.connection_status != DSD_WIFI_DISCONNECTED) {
        resendWifiStatus();
    }
    const _Wlan wlan = mSrm.getWlanInfo();
    dsd_notify_data_settings_req_msg_v01 settings{};
    settings.wifi_switch = {
        .valid = kUmoTrue,
        .on = isWifiOn(wlan.wifiState) || wlan.wifiSwitchState == VEK_WIFI_SWITCH_ENABLED,
    };
    VEK_LOGD("Sending data settings to modem with wifi State: %d", toInt(wlan.wifiState));
    sendNotifyDataSettings(settings);
}

void VekUmoDsd::resendWifiStatus() {
    const dsd_wlan_available_req_msg_v01 status = mLastWifiStatus;
    sendWifiAvailableStatus(status);

    const bool carriesInternet = status.connection_status == DSD_WIFI_CONNECTED_TO_INTERNET &&
                                 status.is_default_route == kUmoTrue;
    dsd_set_wqe_profile_quality_status_req_msg_v01 quality{};
    quality.profile = kDsdDefaultWqeProfile;
    quality.quality_valid = kUmoTrue;
    quality.quality = carriesInternet ? DSD_QUALITY_MET : DSD_QUALITY_NOT_MET;
    sendWqeProfileStatus(quality);
}

void VekUmoDsd::sendNotifyDataSettings(const dsd_notify_data_settings_req_msg_v01& req) {
    VEK_LOGD("WifiSwitch: %d", req.wifi_switch.on);
    const UmoOutcome outcome = mClient.send(DSD_NOTIFY_DATA_SETTINGS_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of data settings failed retVal %d", outcome.retVal);
        outcome.logModemError(kLogModule);
        return;
    }
    VEK_LOGD("Sent data settings successfully");
}

void VekUmoDsd::sendWiFiServiceCap() {
    const dsd_set_wifi_service_cap_req_msg_v01 req = {.capabilities = kDsdWifiServiceCapBandVacate};
    const UmoOutcome outcome = mClient.send(DSD_SET_WIFI_SERVICE_CAP_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Ack to send wifi service cap retVal %d, result: %d", outcome.retVal,
                 outcome.result);
        VEK_LOGE("Response error: %d", outcome.error);
        return;
    }
    VEK_LOGD("Sent wifi service cap succeeded with cap = 0x%x",
             static_cast<unsigned>(req.capabilities));
}
