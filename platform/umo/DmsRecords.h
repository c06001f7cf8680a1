// The modem's device management service.
#pragma once

#include "umo/UmoIdl.h"

inline constexpr umo_idl_version kDmsVersion = {1, 67, 6};

inline const umo_idl_service_object* dms_get_service_object_v01() {
    return dms_get_service_object_internal_v01(kDmsVersion.major, kDmsVersion.minor,
                                               kDmsVersion.library);
}

enum dms_request_id_v01 : uint32_t {
    DMS_GET_DEVICE_CAP_REQ = 0x20,
};

struct dms_get_device_cap_resp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved0[4020];
    /// Whether two subscriptions can be on LTE at once.
    uint8_t lpl_supported;
    uint8_t reserved1[179];
};
static_assert(sizeof(dms_get_device_cap_resp_msg_v01) == 4208);
static_assert(offsetof(dms_get_device_cap_resp_msg_v01, lpl_supported) == 4028);
