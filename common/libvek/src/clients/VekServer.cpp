#include "clients/VekServer.h"

#include "clients/VekServerImpl.h"
#include "clients/VekServerTransposer.h"
#include "runtime/VekMsg.h"

using namespace hal::server;
using hal::hidl_string;
using hal::hidl_vec;
using hal::Return;
using hal::Void;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

/// The callback that died is known by its identity, so the link needs no cookie.
constexpr uint64_t kNoCookie = 0;

}  // namespace

void VekServerCbDeathRecipient::serviceDied(uint64_t cookie, const android::wp<hal::IBase>& who) {
    VEK_LOGD("Vek Server Cb died. cookie: %llu, who: %p", static_cast<unsigned long long>(cookie),
             static_cast<void*>(who.unsafe_get()));
    VekCom::resetServerCb(who);
    VEK_LOGD("Vek server callback reset succeeded");
}

VekServer::VekServer(VekServerImpl& core) : mCore(core) {}

template <typename Record, typename... Report>
bool VekServer::enqueue(CommandId cmd, const Report&... report) {
    Record record;
    if (!VekServerTransposer::transpose(report..., record)) {
        return false;
    }
    mCore.enqueueVekSvcEvent(cmd, record);
    return true;
}

Return<void> VekServer::regServiceCallback(const Callback& callback) {
    if (callback == nullptr) {
        VEK_LOGE("Error: regServerCallback: Server Call back is NULL");
        return Void();
    }
    VekCom::setServerCb(callback);
    // A callback that registers again would otherwise collect a dead link each time.
    dropDeathLink(callback);
    mDeathRecipient = android::sp<VekServerCbDeathRecipient>::make();
    callback->linkToDeath(mDeathRecipient, kNoCookie);
    mCore.enqueueVekSvcEvent(REQUEST_INIT, {});
    VEK_LOGD("Vek server callback registeration succeeded");
    return Void();
}

Return<void> VekServer::deRegServiceCallback(const Callback& callback) {
    if (callback == nullptr) {
        VEK_LOGE("Error: deRegServerCallback: Server Call back is NULL");
        return Void();
    }
    VekCom::clearServerCb(callback);
    dropDeathLink(callback);
    VEK_LOGD("Vek server callback deregisteration succeeded");
    return Void();
}

void VekServer::dropDeathLink(const Callback& callback) {
    if (mDeathRecipient != nullptr) {
        callback->unlinkToDeath(mDeathRecipient);
        mDeathRecipient.clear();
    }
}

Return<void> VekServer::provideDump(const hidl_vec<hidl_string>& /*options*/,
                                    const DumpAnswer& answer) {
    DumpableResult dump{.lines = {"Wifi Quality dump"}};
    for (const std::string& line : mCore.getLogs()) {
        dump.lines.push_back(line);
    }
    answer(dump);
    return Void();
}

Return<void> VekServer::sendWifiStatus(const WlanInfo& report, const hidl_string& timeStamp) {
    if (!enqueue<_WlanInfo>(REQUEST_UPDATE_WLAN_INFO, report, timeStamp)) {
        VEK_LOGE("Error: transpose for wlanInfo failed");
    }
    return Void();
}

Return<void> VekServer::sendWwanStatus(const WwanInfo& report, const hidl_string& timeStamp) {
    if (!enqueue<_WwanInfo>(REQUEST_UPDATE_WWAN_INFO, report, timeStamp)) {
        VEK_LOGE("Error: transpose for wwanInfo failed");
    }
    return Void();
}

Return<void> VekServer::sendDefaultNwMsg(const DefaultNetwork& report) {
    if (!enqueue<_DefaultNetwork>(REQUEST_UPDATE_DEFAULT_NETWORK_INFO, report)) {
        VEK_LOGE("Error: transpose for defNetwork failed");
    }
    return Void();
}

Return<void> VekServer::sendWifiApInfo(const WifiApInfo& report) {
    enqueue<VekWifiApInfoType>(NOTIFY_WIFI_AP_INFO, report);
    return Void();
}

Return<void> VekServer::sendWifiP2pInfo(const WifiP2pInfo& report) {
    enqueue<VekWifiP2pInfoType>(NOTIFY_WIFI_P2P_INFO, report);
    return Void();
}

Return<void> VekServer::notifyWlanConnectivityUp(const WlanConnectionInfo& report) {
    if (!enqueue<_VekWlanFamType>(NOTIFY_WLAN_CONNECTIVITY_UP, report)) {
        VEK_LOGE("Error: transpose for subtypeInfo failed");
    }
    return Void();
}

Return<void> VekServer::notifyIMSProfileOverrideSetting(const ProfileOverride& report) {
    enqueue<_IMSProfileOverrideSetting>(NOTIFY_IMS_PROFILE_OVERRIDE_SETTING, report);
    return Void();
}

Return<void> VekServer::sendNatKaResult(const NatKeepAliveResult& report) {
    if (!enqueue<VekNatKeepAliveResultInfo>(VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT, report)) {
        VEK_LOGE("Error: transpose for kaResult failed");
    }
    return Void();
}

Return<void> VekServer::sendNetRequestResult(const RatInfo& report, NetRequestStatus status) {
    if (!enqueue<_ratInfo>(NOTIFY_NETWORK_REQUEST_INFO, report, status)) {
        VEK_LOGE("Error: transpose for ratInfo failed");
    }
    return Void();
}

Return<void> VekServer::sendWlanStatusforProfile(const ProfileWlanStatus& report) {
    enqueue<VekProfileWlanStatus>(NOTIFY_WLAN_STATUS_PROFILE, report);
    return Void();
}
