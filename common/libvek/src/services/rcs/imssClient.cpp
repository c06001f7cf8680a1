#include "services/rcs/imssClient.h"

#include <algorithm>
#include <limits>

#include "runtime/VekMsg.h"
#include "services/rcs/SettingsGroups.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

using Segment = ims_settings_set_new_carrier_config_req_msg_v01;

constexpr size_t kSegmentSize = sizeof(Segment::data);
constexpr size_t kMaxSegments = std::numeric_limits<decltype(Segment::seg_count)>::max();

/// A set or a get is only done when the modem reports no error either.
bool isFlawless(const UmoOutcome& outcome) {
    return outcome.done() && outcome.error == UMO_ERR_NONE_V01;
}

Segment segmentOf(const configData_s& upload, size_t index, size_t count) {
    const std::span<const uint8_t> rest = std::span(upload.document).subspan(index * kSegmentSize);
    Segment segment{};
    segment.is_gzipped = upload.gzipped;
    segment.token = upload.token;
    segment.seq_num = static_cast<uint8_t>(index + 1);
    segment.seg_count = static_cast<uint8_t>(count);
    segment.data_len = static_cast<uint32_t>(std::min(rest.size(), kSegmentSize));
    std::copy_n(rest.begin(), segment.data_len, segment.data);
    return segment;
}

}  // namespace

VekUmoSettings::imssClient::~imssClient() {
    if (mHandle.isOpen()) {
        VEK_LOGD("VekUmoSettings:imssClient Destructor");
    }
}

bool VekUmoSettings::imssClient::initClient() {
    umo_service_info service{};
    int result = umo_client_get_any_service(mOwner.mServiceObject, &service);
    if (result == UMO_NO_ERR) {
        result =
            mHandle.openClient(service, mOwner.mServiceObject, umoImsSettingsSvcIndCb, &mOwner);
    }
    if (result != UMO_NO_ERR) {
        VEK_LOGE("VekUmoSettings:umo_client_init error. ErrCode : %d", result);
        return false;
    }

    VEK_LOGD("VekUmoSettings:imssClient: binding to sub[%d]", mSubId);
    const ims_settings_bind_subscription_req_msg_v01 request = {static_cast<uint32_t>(mSubId)};
    ims_settings_common_rsp_msg_v01 response{};
    const UmoOutcome outcome = mHandle.send(IMSS_BIND_SUBSCRIPTION, request, response);
    VEK_LOGD("VekUmoSettings:imssClient: res[%d], common_resp_valid?[%d], common_resp[%d]",
             outcome.retVal, response.common_resp_valid, response.common_resp);
    VEK_LOGD("VekUmoSettings:imssClient: result[%d], error[%d]", outcome.result, outcome.error);
    if (!outcome.sent()) {
        VEK_LOGE("VekUmoSettings:imssClient: Bind subscription fail");
        return false;
    }
    VEK_LOGD("VekUmoSettings:imssClient: Bind subscription success");
    return true;
}

bool VekUmoSettings::imssClient::sendConfigMsg(const configData_s& upload) const {
    const size_t count = (upload.document.size() + kSegmentSize - 1) / kSegmentSize;
    VEK_LOGE(
        "VekUmoSettings:sendRcsConfigRequestMessage  send token[%d] seg_count[%d], isGzipped[%d], "
        "subid [%d]",
        upload.token, toInt(count), upload.gzipped, upload.subId);
    if (count == 0 || count > kMaxSegments) {
        return false;
    }
    for (size_t index = 0; index < count; ++index) {
        const Segment segment = segmentOf(upload, index, count);
        VEK_LOGE("VekUmoSettings:sendRcsConfigRequestMessage  send seqNum[%d], i = 0[%i]",
                 segment.seq_num, toInt(index * kSegmentSize));
        if (!sendRcsConfigRequestMessage(segment)) {
            VEK_LOGE("VekUmoSettings:sendRcsConfigRequestMessage  FAILED");
            return false;
        }
    }
    return true;
}

bool VekUmoSettings::imssClient::sendRcsConfigRequestMessage(const Segment& segment) const {
    ims_settings_set_new_carrier_config_rsp_msg_v01 response{};
    const UmoOutcome outcome = send(IMSS_SET_NEW_CARRIER_CONFIG, spanOf(segment), spanOf(response));
    VEK_LOGE("VekUmoSettings:imssClient: retVal[%d], seg_status_resp_valid?[%d], common_resp[%d]",
             outcome.retVal, response.seg_status_resp_valid, response.seg_status_resp);
    VEK_LOGE("VekUmoSettings:imssClient: result[%d], error[%d]", outcome.result, outcome.error);
    const bool refused =
        response.seg_status_resp_valid != 0 && response.seg_status_resp != IMSS_STATUS_SUCCESS;
    if (!outcome.done() || refused) {
        VEK_LOGE("Sending of RCS configuration failed. RetVal: %d", outcome.retVal);
        return false;
    }
    VEK_LOGE("Sent rcs configuration successfully");
    return true;
}

bool VekUmoSettings::imssClient::sendSettingMsg(const rcs_settings_data_s& request) const {
    if (findSettingsGroup(&SettingsGroup::setMessage, request.msgId) == nullptr) {
        VEK_LOGE("Invalid Setting ID passed");
        return false;
    }
    ims_settings_common_rsp_msg_v01 response{};
    const UmoOutcome outcome = send(request.msgId, request.buffer, spanOf(response));
    VEK_LOGE("Failed umo_client_send_msg_sync, error: %d", !outcome.sent());
    return isFlawless(outcome);
}

bool VekUmoSettings::imssClient::receiveSettingMsg(rcs_settings_data_s& request) const {
    if (findSettingsGroup(&SettingsGroup::getMessage, request.msgId) == nullptr) {
        VEK_LOGE("Invalid Setting ID passed");
        return false;
    }
    const umo_empty_req_msg_v01 query{};
    const UmoOutcome outcome = send(request.msgId, spanOf(query), request.buffer);
    VEK_LOGE(" receiveSettingMsg retVal received %d", !outcome.sent());
    return isFlawless(outcome);
}

bool VekUmoSettings::imssClient::updateSettingMsg(int settingsId) const {
    VEK_LOGE("VekUmoSettings::UpdateSettingOnThread: %d", settingsId);
    ims_settings_ind_reg_req_msg_v01 request{};
    if (const SettingsGroup* group = findSettingsGroup(&SettingsGroup::settingsId, settingsId)) {
        request.*group->indicationSwitch = {.valid = kUmoTrue, .enabled = kUmoTrue};
    } else {
        VEK_LOGE("UpdateSettingOnThread: registration for indication default");
    }
    umo_plain_resp_msg_v01 response{};
    const UmoOutcome outcome = send(IMSS_REGISTER_INDICATIONS, spanOf(request), spanOf(response));
    VEK_LOGE("UpdateSettingOnThread: registration for indication,errorcode: %d", outcome.retVal);
    if (!outcome.sent()) {
        VEK_LOGE("registration for indication failed %d", outcome.retVal);
    }
    return outcome.done();
}

UmoOutcome VekUmoSettings::imssClient::send(int msgId, std::span<const std::byte> request,
                                            std::span<std::byte> response) const {
    // A client that was created just after a restart works, although it goes with the older ones.
    if (mRetired) {
        return {UMO_SERVICE_DOWN_ERR, UMO_RESULT_FAILURE_V01, UMO_ERR_NONE_V01};
    }
    return mHandle.sendBytes(msgId, request, response);
}
