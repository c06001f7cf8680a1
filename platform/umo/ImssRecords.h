// The messages of the IMS settings service.
#pragma once

#include "umo/ImssGroupRecords.h"
#include "umo/UmoIdl.h"

enum imss_message_id_v01 : int {
    IMSS_GET_CARRIER_CONFIG = 0x1E,
    IMSS_REGISTER_INDICATIONS = 0x2A,
    IMSS_SET_PRESENCE_CONFIG = 0x69,
    IMSS_GET_PRESENCE_CONFIG = 0x6A,
    IMSS_PRESENCE_CONFIG_IND = 0x6B,
    IMSS_SET_SM_CONFIG = 0x6C,
    IMSS_GET_SM_CONFIG = 0x6D,
    IMSS_SM_CONFIG_IND = 0x6E,
    IMSS_SET_USER_AGENT = 0x89,
    IMSS_GET_USER_AGENT = 0x8A,
    IMSS_USER_AGENT_IND = 0x8B,
    IMSS_SET_SERVICE_ENABLE_CONFIG = 0x8F,
    IMSS_GET_SERVICE_ENABLE_CONFIG = 0x90,
    IMSS_SERVICE_ENABLE_CONFIG_IND = 0x91,
    IMSS_BIND_SUBSCRIPTION = 0x98,
    IMSS_SET_NEW_CARRIER_CONFIG = 0x9C,
    IMSS_CONFIG_STATUS_IND = 0x9D,
};

/// Where the carrier configuration's data says that it is enabled.
inline constexpr size_t IMSS_CARRIER_CONFIG_FLAG_BYTE = 19;
inline constexpr uint8_t IMSS_CARRIER_CONFIG_FLAG = 0x10;

struct ims_settings_get_carrier_config_rsp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t data_valid;
    uint32_t data_len;
    uint8_t data[8192];
};
static_assert(sizeof(ims_settings_get_carrier_config_rsp_msg_v01) == 8208);
static_assert(offsetof(ims_settings_get_carrier_config_rsp_msg_v01, data_valid) == 8);
static_assert(offsetof(ims_settings_get_carrier_config_rsp_msg_v01, data_len) == 12);
static_assert(offsetof(ims_settings_get_carrier_config_rsp_msg_v01, data) == 16);

/// Turns one kind of indication on or off; without `valid` it stays as it is.
struct ims_settings_ind_switch_v01 {
    uint8_t valid;
    uint8_t enabled;
};

struct ims_settings_ind_reg_req_msg_v01 {
    ims_settings_ind_switch_v01 reserved0[5];
    ims_settings_ind_switch_v01 presence_config;
    ims_settings_ind_switch_v01 reserved1[21];
    ims_settings_ind_switch_v01 user_agent;
    ims_settings_ind_switch_v01 reserved2;
    ims_settings_ind_switch_v01 service_enable_config;
    ims_settings_ind_switch_v01 sm_config;
    ims_settings_ind_switch_v01 reserved3[3];
};
static_assert(sizeof(ims_settings_ind_reg_req_msg_v01) == 68);
static_assert(offsetof(ims_settings_ind_reg_req_msg_v01, presence_config) == 10);
static_assert(offsetof(ims_settings_ind_reg_req_msg_v01, user_agent) == 54);
static_assert(offsetof(ims_settings_ind_reg_req_msg_v01, service_enable_config) == 58);
static_assert(offsetof(ims_settings_ind_reg_req_msg_v01, sm_config) == 60);

/// The response to a set request or a bind.
struct ims_settings_common_rsp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t common_resp_valid;
    uint32_t common_resp;
};
static_assert(sizeof(ims_settings_common_rsp_msg_v01) == 16);
static_assert(offsetof(ims_settings_common_rsp_msg_v01, common_resp_valid) == 8);
static_assert(offsetof(ims_settings_common_rsp_msg_v01, common_resp) == 12);

template <typename Group>
struct ims_settings_get_rsp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved[8];
    Group config;
};

using ims_settings_get_presence_config_rsp_msg_v01 =
    ims_settings_get_rsp_msg_v01<ims_settings_presence_config_v01>;
static_assert(sizeof(ims_settings_get_presence_config_rsp_msg_v01) == 224);
static_assert(offsetof(ims_settings_get_presence_config_rsp_msg_v01, config) == 16);

using ims_settings_get_sm_config_rsp_msg_v01 =
    ims_settings_get_rsp_msg_v01<ims_settings_standalone_messaging_config_v01>;
static_assert(sizeof(ims_settings_get_sm_config_rsp_msg_v01) == 464);
static_assert(offsetof(ims_settings_get_sm_config_rsp_msg_v01, config) == 16);

using ims_settings_get_service_enable_config_rsp_msg_v01 =
    ims_settings_get_rsp_msg_v01<ims_settings_ims_service_enable_config_v01>;
static_assert(sizeof(ims_settings_get_service_enable_config_rsp_msg_v01) == 96);
static_assert(offsetof(ims_settings_get_service_enable_config_rsp_msg_v01, config) == 16);

struct ims_settings_get_user_agent_rsp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved[8];
    uint8_t config_valid;
    ims_settings_user_agent_string_v01 config;
};
static_assert(sizeof(ims_settings_get_user_agent_rsp_msg_v01) == 1044);
static_assert(offsetof(ims_settings_get_user_agent_rsp_msg_v01, config_valid) == 16);
static_assert(offsetof(ims_settings_get_user_agent_rsp_msg_v01, config) == 17);

struct ims_settings_bind_subscription_req_msg_v01 {
    uint32_t subscription;
};
static_assert(sizeof(ims_settings_bind_subscription_req_msg_v01) == 4);

/// One segment of a configuration document.
struct ims_settings_set_new_carrier_config_req_msg_v01 {
    uint8_t is_gzipped;
    uint8_t token;
    /// Counted from 1.
    uint8_t seq_num;
    uint8_t seg_count;
    uint32_t data_len;
    uint8_t data[2000];
};
static_assert(sizeof(ims_settings_set_new_carrier_config_req_msg_v01) == 2008);
static_assert(offsetof(ims_settings_set_new_carrier_config_req_msg_v01, token) == 1);
static_assert(offsetof(ims_settings_set_new_carrier_config_req_msg_v01, seq_num) == 2);
static_assert(offsetof(ims_settings_set_new_carrier_config_req_msg_v01, seg_count) == 3);
static_assert(offsetof(ims_settings_set_new_carrier_config_req_msg_v01, data_len) == 4);
static_assert(offsetof(ims_settings_set_new_carrier_config_req_msg_v01, data) == 8);

/// The status of a segment or of a whole document; any other value is a refusal.
inline constexpr int32_t IMSS_STATUS_SUCCESS = 0;

struct ims_settings_set_new_carrier_config_rsp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t seg_status_resp_valid;
    uint32_t seg_status_resp;
};
static_assert(sizeof(ims_settings_set_new_carrier_config_rsp_msg_v01) == 16);
static_assert(offsetof(ims_settings_set_new_carrier_config_rsp_msg_v01, seg_status_resp_valid) ==
              8);
static_assert(offsetof(ims_settings_set_new_carrier_config_rsp_msg_v01, seg_status_resp) == 12);

/// The modem's verdict on a document.
struct ims_settings_config_status_ind_msg_v01 {
    /// The token of its segments.
    uint8_t ref_num;
    int32_t config_status;
};
static_assert(sizeof(ims_settings_config_status_ind_msg_v01) == 8);
static_assert(offsetof(ims_settings_config_status_ind_msg_v01, config_status) == 4);
