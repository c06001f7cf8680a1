// The NAT keep-alive that the framework sends on the modem's behalf.
#include <arpa/inet.h>

#include "modem/VekUmoDsd.h"
#include "network/VekMessageRecords.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

/// Leaves `text` as it is when the indication names no destination.
void writeDestination(const dsd_nat_keep_alive_info_ind_msg_v01& ind, char (&text)[kIpAddrSize]) {
    if (ind.dest_ipv4_valid != 0) {
        const in_addr address = {.s_addr = htonl(ind.dest_ipv4)};
        inet_ntop(AF_INET, &address, text, sizeof text);
    } else if (ind.dest_ipv6_valid != 0) {
        inet_ntop(AF_INET6, ind.dest_ipv6, text, sizeof text);
    }
}

}  // namespace

void VekUmoDsd::handleNatKeepAliveInd(const VekUmoDsdIndInfo_s& info) {
    dsd_nat_keep_alive_info_ind_msg_v01 ind{};
    if (const int retVal = info.decode(ind); retVal != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode NAT keep alive msg indication: retVal: %d", retVal);
        return;
    }
    sendNatKeepAliveMsg(ind);
}

void VekUmoDsd::sendNatKeepAliveMsg(const dsd_nat_keep_alive_info_ind_msg_v01& ind) {
    const bool start = ind.start != 0;
    if (start && mNatKeepAliveActive) {
        VEK_LOGD("NAT KA already started for subs %d", toInt(mSubscription));
    } else if (start) {
        startNatKeepAlive(ind);
    } else if (mNatKeepAliveActive) {
        stopNatKeepAlive();
    } else {
        VEK_LOGD("NAT KA not yet started for subs %d", toInt(mSubscription));
    }
}

void VekUmoDsd::startNatKeepAlive(const dsd_nat_keep_alive_info_ind_msg_v01& ind) {
    mNatKeepAliveActive = true;
    VekNatKeepAliveRequestInfo request = {
        .timer = ind.timer,
        .srcPort = ind.source_port,
        .dstPort = ind.dest_port,
        .subscription = mSubscription,
    };
    writeDestination(ind, request.destIp);
    VEK_LOGD("timer = %u, srcPort = %u, dstPort = %u, destIp = %s", request.timer, request.srcPort,
             request.dstPort, request.destIp);
    VekCom::sendUnsolicitedMsgServer(REQUEST_START_NAT_KEEP_ALIVE, &request);
}

void VekUmoDsd::stopNatKeepAlive() {
    mNatKeepAliveActive = false;
    const VekStopNatKeepAliveRequestInfo request = {.subscription = mSubscription};
    VekCom::sendUnsolicitedMsgServer(REQUEST_STOP_NAT_KEEP_ALIVE, &request);
}

void VekUmoDsd::srmEventHandler(SrmEvent event, const void* payload, void* data) {
    if (auto* self = static_cast<VekUmoDsd*>(data)) {
        self->processSrmEvent(event, payload);
    }
}

void VekUmoDsd::processSrmEvent(SrmEvent event, const void* payload) {
    if (payload == nullptr) {
        VEK_LOGE("Event data is null");
        return;
    }
    if (event != SRM_NAT_KEEP_ALIVE_RESULT_EVENT) {
        VEK_LOGE("Srm Event handler called with incorrect event:[%d]", toInt(event));
        return;
    }
    const auto& result = *static_cast<const VekNatKeepAliveResultInfo*>(payload);
    if (result.subscription == mSubscription) {
        sendNatKeepAliveResponse(result);
    }
}

void VekUmoDsd::sendNatKeepAliveResponse(const VekNatKeepAliveResultInfo& result) {
    dsd_nat_keep_alive_status_req_msg_v01 req = {.status = DSD_NAT_KEEP_ALIVE_SUCCESS};
    if (result.result < 0) {
        req.status = DSD_NAT_KEEP_ALIVE_FAILURE;
        mNatKeepAliveActive = false;
    }
    VEK_LOGD("Nat keep alive response result is %d", result.result);
    const UmoOutcome outcome = mClient.send(DSD_NAT_KEEP_ALIVE_STATUS_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of NAT KA config status failed retVal %d", outcome.retVal);
        return;
    }
    VEK_LOGD("Sent NAT KA config status successfully");
}
