// The modem's data system determination service: its messages, and the records that concern the
// client itself and the modem's wishes to the device. Those about applications and about the WLAN
// have headers of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "umo/DsdAppRecords.h"
#include "umo/DsdWlanRecords.h"
#include "umo/UmoIdl.h"

enum dsd_request_id_v01 : uint32_t {
    DSD_WLAN_AVAILABLE_REQ = 0x20,
    DSD_BIND_SUBSCRIPTION_REQ = 0x27,
    DSD_NOTIFY_DATA_SETTINGS_REQ = 0x34,
    DSD_INDICATION_REGISTER_REQ = 0x38,
    DSD_STOP_WIFI_MEAS_REQ = 0x3A,
    DSD_START_WIFI_MEAS_ACK_REQ = 0x3B,
    DSD_WIFI_MEAS_REPORT_REQ = 0x3C,
    DSD_NAT_KEEP_ALIVE_STATUS_REQ = 0x42,
    DSD_SET_WQE_PROFILE_QUALITY_STATUS_REQ = 0x43,
    DSD_SET_WWAN_ACTIVITY_REQ = 0x49,
    DSD_SET_WIFI_SERVICE_CAP_REQ = 0x53,
    DSD_WIFI_BAND_VACATE_ACK_REQ = 0x55,
    DSD_CONFIG_DYNAMIC_DDS_SWITCH_REQ = 0x58,
    DSD_CONFIG_APP_PREFERENCES_REQ = 0x59,
    DSD_REMOVE_APP_PREFERENCES_REQ = 0x5A,
    DSD_GET_APP_PREFERENCES_REQ = 0x5B,
    DSD_SET_FOREGROUND_APP_LIST_REQ = 0x5C,
    DSD_GET_APP_LIST_REQ = 0x5E,
};

enum dsd_indication_id_v01 : uint32_t {
    DSD_START_WIFI_MEAS_IND = 0x39,
    DSD_STOP_WIFI_MEAS_IND = 0x3A,
    DSD_SET_WQE_PROFILE_IND = 0x3F,
    DSD_NAT_KEEP_ALIVE_INFO_IND = 0x41,
    DSD_WQE_PROFILE_INIT_IND = 0x45,
    DSD_CURRENT_DDS_IND = 0x50,
    DSD_WIFI_BAND_VACATE_IND = 0x54,
    DSD_REFRESH_COUNTRY_CODE_IND = 0x57,
    DSD_CONFIG_APP_PREFERENCES_RESULT_IND = 0x59,
    DSD_REMOVE_APP_PREFERENCES_RESULT_IND = 0x5A,
    DSD_APP_LIST_IND = 0x5E,
};

enum dsd_bind_subscription_enum_v01 : uint32_t {
    DSD_PRIMARY_SUBS = 1,
    DSD_SECONDARY_SUBS = 2,
};

struct dsd_bind_subscription_req_msg_v01 {
    dsd_bind_subscription_enum_v01 subscription;
};
static_assert(sizeof(dsd_bind_subscription_req_msg_v01) == 4);

/// Turns something on or off; one that is not valid leaves it as it is.
struct dsd_setting_type_v01 {
    uint8_t valid;
    uint8_t on;
};
static_assert(sizeof(dsd_setting_type_v01) == 2);
static_assert(offsetof(dsd_setting_type_v01, on) == 1);

struct dsd_indication_register_req_msg_v01 {
    dsd_setting_type_v01 reserved0;
    dsd_setting_type_v01 wifi_meas;
    dsd_setting_type_v01 wqe_profiles;
    dsd_setting_type_v01 reserved1;
    dsd_setting_type_v01 nat_keep_alive;
    dsd_setting_type_v01 reserved2[3];
    dsd_setting_type_v01 current_dds;
    dsd_setting_type_v01 band_vacate;
    dsd_setting_type_v01 reserved3;
    dsd_setting_type_v01 country_code;
    dsd_setting_type_v01 reserved4[4];
};
static_assert(sizeof(dsd_indication_register_req_msg_v01) == 32);
static_assert(offsetof(dsd_indication_register_req_msg_v01, wifi_meas) == 2);
static_assert(offsetof(dsd_indication_register_req_msg_v01, wqe_profiles) == 4);
static_assert(offsetof(dsd_indication_register_req_msg_v01, nat_keep_alive) == 8);
static_assert(offsetof(dsd_indication_register_req_msg_v01, current_dds) == 16);
static_assert(offsetof(dsd_indication_register_req_msg_v01, band_vacate) == 18);
static_assert(offsetof(dsd_indication_register_req_msg_v01, country_code) == 22);

struct dsd_notify_data_settings_req_msg_v01 {
    dsd_setting_type_v01 reserved0[6];
    dsd_setting_type_v01 wifi_switch;
    dsd_setting_type_v01 reserved1;
};
static_assert(sizeof(dsd_notify_data_settings_req_msg_v01) == 16);
static_assert(offsetof(dsd_notify_data_settings_req_msg_v01, wifi_switch) == 12);

inline constexpr uint64_t kDsdWifiServiceCapBandVacate = 0x1;

struct dsd_set_wifi_service_cap_req_msg_v01 {
    uint64_t capabilities;
};
static_assert(sizeof(dsd_set_wifi_service_cap_req_msg_v01) == 8);

enum dsd_wwan_activity_enum_type_v01 : uint32_t {
    DSD_WWAN_INACTIVE = 0,
    DSD_WWAN_ACTIVE = 1,
};

struct dsd_set_wwan_activity_req_msg_v01 {
    dsd_wwan_activity_enum_type_v01 activity;
};
static_assert(sizeof(dsd_set_wwan_activity_req_msg_v01) == 4);

struct dsd_nat_keep_alive_info_ind_msg_v01 {
    /// Zero asks to stop.
    uint8_t start;
    uint8_t dest_ipv4_valid;
    /// In host byte order.
    uint32_t dest_ipv4;
    uint8_t dest_ipv6_valid;
    uint8_t dest_ipv6[kDsdIpv6AddressSize];
    uint16_t dest_port;
    uint8_t reserved0[2];
    uint16_t source_port;
    uint8_t reserved1[4];
    uint32_t timer;
};
static_assert(sizeof(dsd_nat_keep_alive_info_ind_msg_v01) == 40);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, dest_ipv4_valid) == 1);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, dest_ipv4) == 4);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, dest_ipv6_valid) == 8);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, dest_ipv6) == 9);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, dest_port) == 26);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, source_port) == 30);
static_assert(offsetof(dsd_nat_keep_alive_info_ind_msg_v01, timer) == 36);

enum dsd_nat_keep_alive_status_enum_v01 : uint32_t {
    DSD_NAT_KEEP_ALIVE_SUCCESS = 0,
    DSD_NAT_KEEP_ALIVE_FAILURE = 1,
};

struct dsd_nat_keep_alive_status_req_msg_v01 {
    dsd_nat_keep_alive_status_enum_v01 status;
};
static_assert(sizeof(dsd_nat_keep_alive_status_req_msg_v01) == 4);

/// An indication without content still carries a byte.
struct dsd_refresh_country_code_ind_msg_v01 {
    uint8_t placeholder;
};
static_assert(sizeof(dsd_refresh_country_code_ind_msg_v01) == 1);

/// Any value but DSD_VACATE_REQUIRED ends a vacate.
enum dsd_band_vacate_enum_v01 : uint32_t {
    DSD_VACATE_NOT_REQUIRED = 0,
    DSD_VACATE_REQUIRED = 1,
};

struct dsd_wifi_band_vacate_ind_msg_v01 {
    dsd_band_vacate_enum_v01 vacate;
};
static_assert(sizeof(dsd_wifi_band_vacate_ind_msg_v01) == 4);

struct dsd_wifi_band_vacate_ack_req_msg_v01 {
    uint32_t vacated;
};
static_assert(sizeof(dsd_wifi_band_vacate_ack_req_msg_v01) == 4);

struct dsd_config_dynamic_dds_switch_req_msg_v01 {
    uint32_t enable;
};
static_assert(sizeof(dsd_config_dynamic_dds_switch_req_msg_v01) == 4);

struct dsd_current_dds_ind_msg_v01 {
    uint32_t subscription;
    uint8_t reserved[8];
};
static_assert(sizeof(dsd_current_dds_ind_msg_v01) == 12);
