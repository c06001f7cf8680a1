// The sender of notifications to the clients of the internal API.
#include "clients/CasClientCb.h"
#include "clients/VekCasTransposer.h"
#include "runtime/Text.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"

using android::sp;
using namespace hal::api;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

void call(INetCfgCallback& callback, const WwanNetConfigInfo& info) {
    const bool isOk = callback.onWwanNetCfgInfoChanged(info).isOk();
    VEK_LOGD("Call onWwanNetCfgInfoChanged with status %s", outcomeText(isOk));
}

void call(INetCfgCallback& callback, const WlanNetConfigInfo& info) {
    const bool isOk = callback.onWlanNetCfgInfoChanged(info).isOk();
    VEK_LOGD("Call onWlanNetCfgInfoChanged with status %s", outcomeText(isOk));
}

void call(INetReqCallback& callback, const NetCfgInfo& info) {
    const bool isOk =
        callback.onNetReqInfoReceived(info, hal::constants::NetRequestStatus::SUCCESS).isOk();
    VEK_LOGD("Call onNetReqInfoReceived with status %s", outcomeText(isOk));
}

void logMissingCallback() {
    VEK_LOGE("Error: Cb = NULL");
}

/// `callback` is empty when the client's is of the other interface.
template <typename Record, typename Info, typename Callback>
void send(const sp<Callback>& callback, const void* payload, bool notify) {
    if (callback == nullptr) {
        logMissingCallback();
        return;
    }
    Info info;
    if (payload != nullptr &&
        VekCasTransposer::transpose(*static_cast<const Record*>(payload), info, notify)) {
        call(*callback, info);
    }
}

}  // namespace

void VekCom::sendUnsolicitedMsgApi(const _CasApiCbUnion& client, MessageId message,
                                   const void* payload, bool notify) {
    VEK_LOGE("sendUnsolicitedMsgApi, mesType = %d", message);
    if (client.object() == nullptr) {
        logMissingCallback();
        return;
    }
    switch (message) {
        case CAS_WWAN_NETCFG_INFO:
            send<CasWwanNetConfigType, WwanNetConfigInfo>(client.netCfg, payload, notify);
            break;
        case CAS_WLAN_NETCFG_INFO:
            send<CasWlanNetConfigType, WlanNetConfigInfo>(client.netCfg, payload, notify);
            break;
        case CAS_NETWORK_REQUEST_INFO:
            send<HoxNetConfigType, NetCfgInfo>(client.netReq, payload, notify);
            break;
        default:
            VEK_LOGE("Error: Invalid message type = %d", message);
    }
}
