#include "modem/VekUmoVoice.h"

#include <algorithm>
#include <cstring>

#include "modem/UmoBounds.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr QuietWakeLock::Options kWakeLockOptions = {
    .name = "vek_voice_ind_handler_wl_",
    .logModule = kLogModule,
    .acquireOperation = "acquireWakelock",
    .logReleaseFailure =
        [](const char* /*name*/) { VEK_LOGE("%s: release wakelock failed. ", "releaseWakelock"); },
};

constexpr bool isVideo(call_type_enum_v02 type) {
    return type == VOICE_TYPE_IP_VIDEO || type == VOICE_TYPE_OTHER_IP_VIDEO;
}

constexpr bool isOverIp(call_type_enum_v02 type) {
    return type == VOICE_TYPE_IP_VOICE || type == VOICE_TYPE_OTHER_IP_VOICE || isVideo(type);
}

/// The calls of an answer or an indication, whatever number the modem claims.
template <typename Record>
std::span<const voice_call_info_type_v02> callsOf(const Record& record) {
    return entriesOf(record.call_info, record.call_info_len);
}

}  // namespace

VekUmoVoice::VekUmoVoice(VekCom& com, VekTimer& timer)
    : VekUmoSvc(voice_get_service_object_v02(), com),
      mWakeLock(timer, kWakeLockOptions),
      mIndQueue(com, handleAllVoiceInd, this, {.logModule = kLogModule}) {}

VekUmoVoice::~VekUmoVoice() {
    mClient.reset();
}

void VekUmoVoice::svcUp() {
    VEK_LOGI("VekUmoVoice:a modem service is up, trying to initialize UMO-voice client");
    const std::optional<umo_service_info> service = findService();
    if (!service) {
        VEK_LOGE("error get voice service.");
        return;
    }
    const int result = mClient.openClient(*service, mServiceObject, umoVoiceIndCb, this);
    VEK_LOGD("VekUmoVoice:ims_umo_voice_init Error[%d]", result);
    if (result == UMO_NO_ERR) {
        registerAllCallData();
        checkCurrentCallStatus();
    }
}

void VekUmoVoice::modemDown() {
    VekUmoSvc::modemDown();
    // The calls went down with the modem, which will never say that they ended.
    report(nullptr);
    VEK_LOGD("Voice:registerForUmoSvcUp");
    registerForUmoSvcUp();
}

std::optional<umo_service_info> VekUmoVoice::findService() const {
    if (mServiceObject == nullptr) {
        VEK_LOGD("VekUmoVoice:umo voice client error Voice Svc obj is NULL");
    }
    uint32_t serviceCount = 0;
    const int result = umo_client_get_service_list(mServiceObject, nullptr, nullptr, &serviceCount);
    VEK_LOGD("VekUmoVoice:umo_client_get_service_list() returned %d num_services = %u", result,
             serviceCount);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("VekUmoVoice:ims_umo_voice_init VOICE Service is not up. Retry");
    }
    umo_service_info service{};
    uint32_t room = 1;
    if (umo_client_get_service_list(mServiceObject, &service, &room, &serviceCount) != UMO_NO_ERR) {
        return std::nullopt;
    }
    return service;
}

void VekUmoVoice::registerAllCallData() {
    VEK_LOGD("VekUmoVoice: RegisterAllCallData start");
    voice_indication_register_req_msg_v02 req{};
    req.call_events = req.call_network_events =
        req.call_media_events = {.valid = kUmoTrue, .enable = kUmoTrue};
    const UmoOutcome outcome = mClient.send(VOICE_INDICATION_REGISTER_REQ, req, kUmoLongTimeoutMs);
    if (outcome.sent()) {
        VEK_LOGI("VekUmoVoice: UMO_VOICE_INDICATION_REGISTER_REQ_V02 SUCCESS");
    } else {
        VEK_LOGE("VekUmoVoice: UMO_VOICE_INDICATION_REGISTER_REQ_V02 error. ErrCode : %d",
                 outcome.retVal);
    }
    VEK_LOGI("VekUmoVoice: voiceIndicationRegResp.resp.result[%d]", outcome.result);
    VEK_LOGI("VekUmoVoice: voiceIndicationRegResp.resp.error[%d]", outcome.error);
}

void VekUmoVoice::checkCurrentCallStatus() {
    VEK_LOGD("VekUmoVoice: checkCurrentCallStatus Start");
    voice_get_all_call_info_resp_msg_v02 response{};
    const UmoOutcome outcome = mClient.send(VOICE_GET_ALL_CALL_INFO_REQ, umo_empty_req_msg_v01{},
                                            response, kUmoLongTimeoutMs);
    if (!outcome.done()) {
        VEK_LOGE("VekUmoVoice: Error getting checkCurrentCallStatus");
        return;
    }
    VEK_LOGD("VekUmoVoice: checkCurrentCallStatus call_info_len[%d]", response.call_info_len);
    if (response.call_info_valid != kUmoTrue || response.call_info_len == 0) {
        VEK_LOGD("VekUmoVoice: checkCurrentCallStatus No Active Calls");
        report(nullptr);
        return;
    }
    for (const voice_call_info_type_v02& entry : callsOf(response)) {
        if (isOverIp(entry.call_type) && entry.call_state == VOICE_STATE_CONVERSATION) {
            report(toCall(entry));
        }
    }
}

void VekUmoVoice::umoVoiceIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                                uint32_t length, void* cookie) {
    if (length == 0 || buffer == nullptr || cookie == nullptr) {
        VEK_LOGE("The ind_cb_data/ind_buf is null or ind_buf_len is %d", length);
        return;
    }
    auto* self = static_cast<VekUmoVoice*>(cookie);
    std::optional<VekUmoVoiceIndInfo_s> info = self->decode(client, messageId, buffer, length);
    if (!info) {
        return;
    }
    // The sizes are read as the record joins the queue, before the loop can take it.
    postAwake(
        self->mIndQueue, self->mWakeLock, std::move(*info),
        [] { VEK_LOGD("VekUmoVoice: umoVoiceIndCb start"); },
        [](size_t size) {
            VEK_LOGD("VekUmoVoice: umoVoiceIndCb  mIndQueue.size[%d] before push", toInt(size));
        },
        [](size_t size) {
            VEK_LOGD("VekUmoVoice: umoVoiceIndCb  mIndQueue.size[%d] after push", toInt(size));
        });
}

std::optional<VekUmoVoiceIndInfo_s> VekUmoVoice::decode(umo_client_type client, uint32_t messageId,
                                                        const void* buffer, uint32_t length) const {
    uint32_t size = 0;
    if (umo_idl_get_message_c_struct_len(mServiceObject, UMO_IDL_INDICATION, messageId, &size) !=
        UMO_NO_ERR) {
        VEK_LOGE("VekUmoVoice : unable to allocate pVoiceIndData");
        return std::nullopt;
    }
    VEK_LOGI("VekUmoVoice : UMO voiceDataLen[%d]", size);
    VEK_LOGI("VekUmoVoice : UMO pVoiceIndData->indBufLen[%d]", length);
    std::vector<uint8_t> decoded(size);
    const int result = umo_client_message_decode(client, UMO_IDL_INDICATION, messageId, buffer,
                                                 length, decoded.data(), size);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("VekUmoVoice : umo_client_message_decode error code %d", result);
        return std::nullopt;
    }
    return VekUmoVoiceIndInfo_s{client, messageId, std::move(decoded)};
}

void VekUmoVoice::handleAllVoiceInd(int fd, void* data) {
    LoopSignal::acknowledge(fd, kLogModule);
    auto* self = static_cast<VekUmoVoice*>(data);
    if (self == nullptr) {
        VEK_LOGE("VekUmoVoice NULL in handleVoiceInd");
        return;
    }
    for (;;) {
        VEK_LOGD("VekUmoVoice: handleAllVoiceInd start");
        VEK_LOGD("VekUmoVoice: handleAllVoiceInd  mIndQueue.size[%d]",
                 toInt(self->mIndQueue.size()));
        const std::optional<VekUmoVoiceIndInfo_s> info = self->mIndQueue.take();
        if (!info) {
            return;
        }
        self->mWakeLock.startTimer();
        self->handleCallStatusInd(*info);
    }
}

void VekUmoVoice::handleCallStatusInd(const VekUmoVoiceIndInfo_s& info) const {
    VEK_LOGD("VekUmoVoice: handleCallStatusInd start");
    if (info.messageId != VOICE_ALL_CALL_STATUS_IND) {
        VEK_LOGE("VekUmoVoice:handleCallStatusInd:unsupported indication [%ld]",
                 static_cast<long>(info.messageId));
        return;
    }
    if (info.client != mClient.get()) {
        // From before a restart: it would bring back calls that went down with the modem.
        VEK_LOGE("Invalid user handle");
        return;
    }
    voice_all_call_status_ind_msg_v02 ind{};
    memcpy(&ind, info.decodedBuf.data(), std::min(sizeof ind, info.decodedBuf.size()));
    for (const voice_call_info_type_v02& entry : callsOf(ind)) {
        handleCallStatus(entry);
    }
}

void VekUmoVoice::handleCallStatus(const voice_call_info_type_v02& entry) const {
    VEK_LOGI("VekUmoVoice:handleCallStatusInd:VoIP Call call_id[%d], call_type[%d],call_state[%d] ",
             entry.call_id, entry.call_type, entry.call_state);
    if (!isOverIp(entry.call_type)) {
        return;
    }
    VEK_LOGI("VekUmoVoice:handleCallStatusInd: Processing Call_id[%d] ", entry.call_id);
    const android::sp<Call> call = toCall(entry);
    VEK_LOGI("VekUmoVoice:handleCallStatusInd:VoIP Call call_id[%d], mRatType[%d]", entry.call_id,
             call->mRatType);
    report(call);
}

android::sp<Call> VekUmoVoice::toCall(const voice_call_info_type_v02& entry) {
    const auto call = android::sp<ImsCall>::make();
    call->mId = std::to_string(entry.call_id);
    call->mActive =
        entry.call_state != VOICE_STATE_DISCONNECTING && entry.call_state != VOICE_STATE_END;
    call->mRatType = toVekRatType(entry.mode);
    call->mCallType = toCallType(entry.call_type);
    return call;
}

vek_rat_subtype VekUmoVoice::toVekRatType(call_mode_enum_v02 mode) {
    vek_rat_subtype rat = subtype_unknown;
    if (mode == VOICE_MODE_LTE) {
        rat = subtype_lte;
    } else if (mode == VOICE_MODE_WLAN) {
        rat = subtype_iwlan;
    }
    VEK_LOGD("VekUmoVoice: toVekRatType eRatType[%d]", rat);
    return rat;
}

CallType VekUmoVoice::toCallType(call_type_enum_v02 type) {
    const CallType callType = isVideo(type) ? CALL_TYPE_VIDEO : CALL_TYPE_VOICE;
    VEK_LOGD("VekUmoVoice: toCallType eRetType[%d]", callType);
    return callType;
}

void VekUmoVoice::report(const android::sp<Call>& call) const {
    if (mListener) {
        mListener(call);
    }
}
