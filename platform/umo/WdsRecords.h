// The modem's wireless data service.
#pragma once

#include "umo/UmoIdl.h"

enum wds_request_id_v01 : uint32_t {
    WDS_BIND_SUBSCRIPTION_REQ = 0xAF,
    WDS_SET_DATA_LOW_LATENCY_MODE_REQ = 0xE1,
};

/// Any other value is the number of a subscription.
enum wds_bind_subscription_enum_v01 : uint32_t {
    WDS_NO_SUBSCRIPTION = 255,
};

/// The levels are the link-latency service's, and pass through unchanged.
enum wds_latency_level_type_enum_v01 : uint32_t {};

struct wds_bind_subscription_req_msg_v01 {
    wds_bind_subscription_enum_v01 subscription;
};
static_assert(sizeof(wds_bind_subscription_req_msg_v01) == 4);

/// The padding is named, so that a copy keeps it zero.
struct wds_set_data_low_latency_mode_req_msg_v01 {
    uint8_t uplink_valid;
    uint8_t padding0[3];
    wds_latency_level_type_enum_v01 uplink;
    uint8_t downlink_valid;
    uint8_t padding1[3];
    wds_latency_level_type_enum_v01 downlink;
    uint8_t prioritize_default_data_valid;
    uint8_t prioritize_default_data;
    uint8_t connection_extension_valid;
    uint8_t connection_extension;
};
static_assert(sizeof(wds_set_data_low_latency_mode_req_msg_v01) == 20);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, uplink) == 4);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, downlink_valid) == 8);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, downlink) == 12);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, prioritize_default_data_valid) ==
              16);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, prioritize_default_data) == 17);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, connection_extension_valid) ==
              18);
static_assert(offsetof(wds_set_data_low_latency_mode_req_msg_v01, connection_extension) == 19);
