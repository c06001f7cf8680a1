// The modem's voice service.
#pragma once

#include "umo/UmoIdl.h"

// All three numbers are compared for equality, so a change to any one of them makes the lookup
// answer null for code still built with the old header.
inline constexpr umo_idl_version kVoiceVersion = {2, 113, 6};

// Being inline, this compiles the header's version into the caller, which is how a caller built
// against other records is told apart. The result may then be null.
inline const umo_idl_service_object* voice_get_service_object_v02() {
    return voice_get_service_object_internal_v02(kVoiceVersion.major, kVoiceVersion.minor,
                                                 kVoiceVersion.library);
}

enum voice_request_id_v02 : uint32_t {
    VOICE_INDICATION_REGISTER_REQ = 0x03,
    VOICE_GET_ALL_CALL_INFO_REQ = 0x2F,
};

enum voice_indication_id_v02 : uint32_t {
    VOICE_ALL_CALL_STATUS_IND = 0x2E,
};

enum call_state_enum_v02 : uint32_t {
    VOICE_STATE_ORIGINATING = 1,
    VOICE_STATE_CONVERSATION = 3,
    VOICE_STATE_DISCONNECTING = 8,
    VOICE_STATE_END = 9,
};

enum call_type_enum_v02 : uint32_t {
    VOICE_TYPE_CIRCUIT_SWITCHED = 0,
    // The calls over IP. Each of the two media has a second number, and they are treated alike.
    VOICE_TYPE_IP_VOICE = 2,
    VOICE_TYPE_IP_VIDEO = 3,
    VOICE_TYPE_OTHER_IP_VOICE = 11,
    VOICE_TYPE_OTHER_IP_VIDEO = 13,
};

enum call_mode_enum_v02 : uint32_t {
    VOICE_MODE_LTE = 4,
    VOICE_MODE_WLAN = 7,
};

// Sets the layout of both records that carry calls: 16 entries of 28 bytes take 448 bytes, and
// another number fails their size asserts.
inline constexpr size_t kVoiceMaxCalls = 16;

// Three bytes of padding follow call_id, which puts call_state at 4. The reserved bytes hold the
// later places: reserved0 fills 12 to 15 before mode at 16, and reserved1 fills 20 to 27.
struct voice_call_info_type_v02 {
    uint8_t call_id;
    call_state_enum_v02 call_state;
    call_type_enum_v02 call_type;
    uint8_t reserved0[4];
    call_mode_enum_v02 mode;
    uint8_t reserved1[8];
};
static_assert(sizeof(voice_call_info_type_v02) == 28);
static_assert(offsetof(voice_call_info_type_v02, call_state) == 4);
static_assert(offsetof(voice_call_info_type_v02, call_type) == 8);
static_assert(offsetof(voice_call_info_type_v02, mode) == 16);

/// One kind of event that a client can ask for.
struct voice_event_switch_v02 {
    uint8_t valid;
    uint8_t enable;
};

// Every member is made of bytes, so there is no padding and the sizes simply add up: 6 + 2 + 2 + 6
// + 2 + 36 = 54.
struct voice_indication_register_req_msg_v02 {
    uint8_t reserved0[6];
    voice_event_switch_v02 call_events;
    voice_event_switch_v02 call_network_events;
    uint8_t reserved1[6];
    voice_event_switch_v02 call_media_events;
    uint8_t reserved2[36];
};
static_assert(sizeof(voice_indication_register_req_msg_v02) == 54);
static_assert(offsetof(voice_indication_register_req_msg_v02, call_events) == 6);
static_assert(offsetof(voice_indication_register_req_msg_v02, call_network_events) == 8);
static_assert(offsetof(voice_indication_register_req_msg_v02, call_media_events) == 16);

// The calls end at 16 + 448 = 464, and the reserved tail brings the record to 23536 bytes, which
// matters to whoever puts one on a thread's stack.
struct voice_get_all_call_info_resp_msg_v02 {
    umo_response_type_v01 resp;
    uint8_t call_info_valid;
    uint32_t call_info_len;
    voice_call_info_type_v02 call_info[kVoiceMaxCalls];
    uint8_t reserved[23072];
};
static_assert(sizeof(voice_get_all_call_info_resp_msg_v02) == 23536);
static_assert(offsetof(voice_get_all_call_info_resp_msg_v02, call_info_valid) == 8);
static_assert(offsetof(voice_get_all_call_info_resp_msg_v02, call_info_len) == 12);
static_assert(offsetof(voice_get_all_call_info_resp_msg_v02, call_info) == 16);

// Unlike the response it has no head and no valid flag, so the calls start at 4 and the size is 4
// + 448 = 452.
struct voice_all_call_status_ind_msg_v02 {
    uint32_t call_info_len;
    voice_call_info_type_v02 call_info[kVoiceMaxCalls];
};
static_assert(sizeof(voice_all_call_status_ind_msg_v02) == 452);
static_assert(offsetof(voice_all_call_status_ind_msg_v02, call_info) == 4);
