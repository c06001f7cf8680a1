// The modem's data port mapper service.
#pragma once

#include "umo/UmoIdl.h"

enum dpm_request_id_v01 : uint32_t {
    DPM_GET_CAPABILITIES_REQ = 0x22,
};

struct dpm_get_capabilities_resp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved0[2];
    uint8_t rev_ip_sync_valid;
    uint8_t rev_ip_sync_supported;
    uint8_t reserved1[4];
};
static_assert(sizeof(dpm_get_capabilities_resp_msg_v01) == 16);
static_assert(offsetof(dpm_get_capabilities_resp_msg_v01, rev_ip_sync_valid) == 10);
static_assert(offsetof(dpm_get_capabilities_resp_msg_v01, rev_ip_sync_supported) == 11);
