// The one request that a client of the modem agent may send: the foreground applications.
#include "modem/UmoBounds.h"
#include "modem/VekUmoDsd.h"
#include "modem/VekUmoDsdParcel.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr uint32_t kAnyInstance = 0xFFFF;

using StatusCode = UmoResponse::StatusCode;

void refuse(UmoResponse& response, StatusCode status, std::string reason) {
    response.status = status;
    response.text = std::move(reason);
}

std::string describeFailure(const UmoOutcome& outcome) {
    std::string text = "send Umo failed. ret = " + std::to_string(outcome.retVal);
    if (outcome.refused()) {
        text += " result = " + std::to_string(outcome.result);
        text += " error = " + std::to_string(outcome.error);
    }
    return text;
}

}  // namespace

void VekUmoDsd::sendRequest(uint32_t messageId, std::vector<uint8_t>& payload,
                            SubscriptionType subscription, uint32_t instance,
                            const std::string& ifname, void* cookie) {
    const auto response = android::sp<UmoResponse>::make();
    response->cookie = cookie;
    dsd_set_foreground_app_list_req_msg_v01 req{};
    if (subscription != SUBSCRIPTION_DEFAULT || instance != kAnyInstance || !ifname.empty()) {
        refuse(*response, StatusCode::NOT_SUPPORTED,
               "Sub/instanceId/ifname combo not supported for now");
    } else if (messageId != DSD_SET_FOREGROUND_APP_LIST_REQ) {
        refuse(*response, StatusCode::NOT_SUPPORTED, "messageId not supported");
    } else if (!VekUmoDsdParcel::unparcel(payload, req)) {
        refuse(*response, StatusCode::NOT_SUPPORTED, "too many foreground applications");
    } else if (!isServiceUp()) {
        refuse(*response, StatusCode::SEND_FAILED, "DSD service is not up");
    } else {
        sendDsdSetForegroundAppListReq(req, *response);
    }
    mRespListener.notify(response);
}

void VekUmoDsd::sendDsdSetForegroundAppListReq(const dsd_set_foreground_app_list_req_msg_v01& req,
                                               UmoResponse& response) {
    const UmoOutcome outcome = mClient.send(DSD_SET_FOREGROUND_APP_LIST_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of dsd set foreground app list failed retVal %d", outcome.retVal);
        outcome.logModemError(kLogModule);
        refuse(response, StatusCode::SEND_FAILED, describeFailure(outcome));
        return;
    }
    VEK_LOGD("Sent dsd set foreground app list successfully");
    for (const auto& name : entriesOf(req.app_names, req.app_names_len)) {
        VEK_LOGD("app_id = %s", name);
    }
    response.status = StatusCode::DONE;
}
