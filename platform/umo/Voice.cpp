/*
 * Describes the voice service by its id and the record size of its one decodable indication, and
 * hands that description only to callers naming exactly the version in VoiceRecords.h.
 */
#include "umo/VoiceRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x62;

constexpr umo_idl_message_entry kIndications[] = {
    {VOICE_ALL_CALL_STATUS_IND, sizeof(voice_all_call_status_ind_msg_v02)},
};

constexpr umo_idl_service_object kService = {kServiceId, kIndications};

}  // namespace

const umo_idl_service_object* voice_get_service_object_internal_v02(int32_t major, int32_t minor,
                                                                    int32_t library) {
    return umo_idl_version{major, minor, library} == kVoiceVersion ? &kService : nullptr;
}
