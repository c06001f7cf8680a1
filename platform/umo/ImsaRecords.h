// The modem's IMS application service.
#pragma once

#include "umo/UmoIdl.h"

enum imsa_request_id_v01 : uint32_t {
    IMSA_GET_REGISTRATION_STATUS_REQ = 0x20,
    IMSA_INDICATION_REGISTER_REQ = 0x22,
    IMSA_BIND_SUBSCRIPTION_REQ = 0x33,
};

enum imsa_indication_id_v01 : uint32_t {
    IMSA_REGISTRATION_STATUS_IND = 0x23,
};

enum imsa_bind_subscription_type_enum_v01 : uint32_t {
    IMSA_PRIMARY_SUBSCRIPTION = 0,
    IMSA_SECONDARY_SUBSCRIPTION = 1,
    IMSA_TERTIARY_SUBSCRIPTION = 2,
};

enum imsa_ims_registration_status_enum_v01 : uint32_t {
    IMSA_STATUS_NOT_REGISTERED = 0,
    IMSA_STATUS_REGISTERING = 1,
    IMSA_STATUS_REGISTERED = 2,
    IMSA_STATUS_LIMITED_REGISTERED = 3,
};

enum imsa_service_rat_enum_v01 : uint32_t {
    IMSA_RAT_WLAN = 0,
    IMSA_RAT_WWAN = 1,
    IMSA_RAT_IWLAN = 2,
};

struct imsa_bind_subscription_req_msg_v01 {
    uint8_t subscription_valid;
    uint8_t padding[3];
    imsa_bind_subscription_type_enum_v01 subscription;
};
static_assert(sizeof(imsa_bind_subscription_req_msg_v01) == 8);
static_assert(offsetof(imsa_bind_subscription_req_msg_v01, subscription) == 4);

struct imsa_indication_register_req_msg_v01 {
    uint8_t registration_status_valid;
    uint8_t registration_status;
    uint8_t reserved[28];
};
static_assert(sizeof(imsa_indication_register_req_msg_v01) == 30);
static_assert(offsetof(imsa_indication_register_req_msg_v01, registration_status) == 1);

struct imsa_get_registration_status_resp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved0[6];
    uint8_t ims_reg_status_valid;
    imsa_ims_registration_status_enum_v01 ims_reg_status;
    uint8_t reserved1[257];
    uint8_t registration_network_valid;
    imsa_service_rat_enum_v01 registration_network;
    uint8_t reserved2[7688];
};
static_assert(sizeof(imsa_get_registration_status_resp_msg_v01) == 7972);
static_assert(offsetof(imsa_get_registration_status_resp_msg_v01, ims_reg_status_valid) == 14);
static_assert(offsetof(imsa_get_registration_status_resp_msg_v01, ims_reg_status) == 16);
static_assert(offsetof(imsa_get_registration_status_resp_msg_v01, registration_network_valid) ==
              277);
static_assert(offsetof(imsa_get_registration_status_resp_msg_v01, registration_network) == 280);

struct imsa_registration_status_ind_msg_v01 {
    uint8_t reserved0[4];
    uint8_t ims_reg_status_valid;
    imsa_ims_registration_status_enum_v01 ims_reg_status;
    uint8_t reserved1[257];
    uint8_t registration_network_valid;
    imsa_service_rat_enum_v01 registration_network;
    uint8_t reserved2[7688];
};
static_assert(sizeof(imsa_registration_status_ind_msg_v01) == 7964);
static_assert(offsetof(imsa_registration_status_ind_msg_v01, ims_reg_status_valid) == 4);
static_assert(offsetof(imsa_registration_status_ind_msg_v01, ims_reg_status) == 8);
static_assert(offsetof(imsa_registration_status_ind_msg_v01, registration_network_valid) == 269);
static_assert(offsetof(imsa_registration_status_ind_msg_v01, registration_network) == 272);
