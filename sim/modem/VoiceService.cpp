#include "sim/modem/VoiceService.h"

namespace sim {

VoiceService::VoiceService() : ModemService(*voice_get_service_object_v02()) {}

bool VoiceService::isWatched() const {
    const auto guard = lock();
    return isClient(mWatcher);
}

template <typename Record>
Record VoiceService::describeCalls() const {
    Record record{};
    for (const auto& [id, call] : mCalls) {
        if (record.call_info_len < kVoiceMaxCalls) {
            voice_call_info_type_v02& entry = record.call_info[record.call_info_len++];
            entry.call_id = id;
            entry.call_state = call.state;
            entry.call_type = call.type;
            entry.mode = call.mode;
        }
    }
    return record;
}

void VoiceService::setCall(const ModemCall& call) {
    const auto guard = lock();
    mCalls[call.id] = call;
    indicateTo(mWatcher, VOICE_ALL_CALL_STATUS_IND,
               bytesOf(describeCalls<voice_all_call_status_ind_msg_v02>()));
    if (call.state == VOICE_STATE_END) {
        mCalls.erase(call.id);
    }
}

void VoiceService::endCall(uint8_t id) {
    const auto guard = lock();
    if (const auto entry = mCalls.find(id); entry != mCalls.end()) {
        ModemCall ended = entry->second;
        ended.state = VOICE_STATE_END;
        setCall(ended);
    }
}

Bytes VoiceService::answer(const ModemRequest& request) {
    switch (request.messageId) {
        case VOICE_INDICATION_REGISTER_REQ:
            if (recordOf<voice_indication_register_req_msg_v02>(request.bytes).call_events.enable) {
                mWatcher = request.client;
            }
            return {};
        case VOICE_GET_ALL_CALL_INFO_REQ: {
            auto response = describeCalls<voice_get_all_call_info_resp_msg_v02>();
            response.call_info_valid = !mCalls.empty();
            return bytesOf(response);
        }
        default:
            return refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
}

void VoiceService::forget() {
    mCalls.clear();
    mWatcher = UMO_NO_HANDLE;
}

}  // namespace sim
