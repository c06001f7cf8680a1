// The unsolicited messages to the framework. Nobody is told of a failure: it is only logged.
#include "clients/VekServerTransposer.h"
#include "runtime/Text.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

using namespace hal::server;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

/// False when there is no payload, or none that the framework could be sent.
template <typename Record, typename Argument>
bool transposePayload(const void* payload, Argument& argument) {
    return payload != nullptr &&
           VekServerTransposer::transpose(*static_cast<const Record*>(payload), argument);
}

void requestNetwork(IServiceCallback& framework, bool bringUp, const void* payload) {
    NetRequestInfo network;
    if (transposePayload<VekRatSlotType>(payload, network)) {
        const bool delivered = framework.requestNetwork(bringUp, network).isOk();
        VEK_LOGD("Call requestNetwork with status %s", outcomeText(delivered));
    }
}

void requestRssiOffload(IServiceCallback& framework, bool start, const void* payload) {
    RssiOffloadMsg offload;
    if (transposePayload<VekRssiOffloadInfo>(payload, offload)) {
        const bool delivered = framework.requestRssiOffload(start, offload).isOk();
        VEK_LOGD("Call requestRssiOffload with status %s", outcomeText(delivered));
    }
}

void requestNatKeepAlive(IServiceCallback& framework, bool start, const void* payload) {
    NatKeepAliveRequestMsg keepAlive;
    if (start ? transposePayload<VekNatKeepAliveRequestInfo>(payload, keepAlive)
              : transposePayload<VekStopNatKeepAliveRequestInfo>(payload, keepAlive)) {
        const bool delivered = framework.requestNatKeepAlive(start, keepAlive).isOk();
        VEK_LOGD("Call requestNatKeepAlive with status %s", outcomeText(delivered));
    }
}

void requestCountryCodeRefresh(IServiceCallback& framework) {
    const bool delivered = framework.requestCountryCodeRefresh().isOk();
    VEK_LOGD("Call requestCountryCodeRefresh with status %s", outcomeText(delivered));
}

void notifyImsRegistration(IServiceCallback& framework, const VekImsRegistrationInfo* info) {
    Slot slot{};
    ImsRegistrationStatus status;
    Rat rat{};
    if (info != nullptr && VekServerTransposer::transpose(info->slot, slot) &&
        VekServerTransposer::transpose(info->status, status) &&
        VekServerTransposer::transpose(info->rat, rat)) {
        const bool delivered =
            framework.notifyImsRegistrationStatusChanged(slot, status, rat).isOk();
        VEK_LOGD("Call notifyImsRegistrationStatusChanged with status %s", outcomeText(delivered));
    }
}

}  // namespace

void VekCom::sendUnsolicitedMsgServer(MessageId message, const void* payload) {
    const android::sp<IServiceCallback> framework = getServerCb();
    if (framework == nullptr) {
        VEK_LOGE("Error: No server callback has been registered");
        return;
    }
    switch (message) {
        case REQUEST_BRING_RAT_DOWN:
        case REQUEST_BRING_RAT_UP:
            requestNetwork(*framework, message == REQUEST_BRING_RAT_UP, payload);
            break;
        case REQUEST_START_RSSI_OFFLOAD:
        case REQUEST_STOP_RSSI_OFFLOAD:
            requestRssiOffload(*framework, message == REQUEST_START_RSSI_OFFLOAD, payload);
            break;
        case REQUEST_START_NAT_KEEP_ALIVE:
        case REQUEST_STOP_NAT_KEEP_ALIVE:
            requestNatKeepAlive(*framework, message == REQUEST_START_NAT_KEEP_ALIVE, payload);
            break;
        case REQUEST_COUNTRY_CODE_REFRESH:
            requestCountryCodeRefresh(*framework);
            break;
        case NOTIFY_IMS_REGISTRATION_STATUS:
            notifyImsRegistration(*framework, static_cast<const VekImsRegistrationInfo*>(payload));
            break;
        default:
            VEK_LOGE("Error: Invalid message type = %d", message);
            break;
    }
}

void VekCom::sendUnsolicitedMsg(int fd, MessageId message) {
    VEK_LOGV("sending unsolicited message. fd:%d type:%s (%d) VOID", fd,
             VekUtils::getVekMsgStr(message), message);
    if (fd != kFrameworkFd) {
        VEK_LOGE("%d:%s: Invalid Fd", __LINE__, __func__);
        return;
    }
    sendUnsolicitedMsgServer(message, nullptr);
}
