// The DSD records about the WLAN: its availability, its measurements and its quality.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kDsdBssidSize = 6;
inline constexpr size_t kDsdIpv4AddressSize = 4;
inline constexpr size_t kDsdIpv6AddressSize = 16;
/// An SSID of this length has no terminator.
inline constexpr size_t kDsdSsidSize = 32;
inline constexpr size_t kDsdMaxMeasuredBssids = 64;

enum dsd_wifi_assoc_type_enum_v01 : uint32_t {
    DSD_ASSOC_P2P_GROUP_OWNER = 0,
    DSD_ASSOC_P2P_CLIENT = 1,
    DSD_ASSOC_STATION = 2,
    DSD_ASSOC_SOFTAP = 3,
};

enum dsd_wifi_connection_status_enum_v01 : uint32_t {
    DSD_WIFI_DISCONNECTED = 0,
    DSD_WIFI_CONNECTED = 1,
    DSD_WIFI_CONNECTED_TO_INTERNET = 2,
};

/// Addresses are in network byte order.
struct dsd_wlan_available_req_msg_v01 {
    uint8_t bssid[kDsdBssidSize];
    uint8_t ipv4_valid;
    uint8_t reserved0;
    uint8_t ipv4[kDsdIpv4AddressSize];
    uint8_t ipv6_valid;
    uint8_t ipv6[kDsdIpv6AddressSize];
    uint8_t reserved1[7];
    uint8_t primary_dns_ipv4_valid;
    uint8_t reserved2[3];
    uint8_t primary_dns_ipv4[kDsdIpv4AddressSize];
    uint8_t secondary_dns_ipv4_valid;
    uint8_t reserved3[3];
    uint8_t secondary_dns_ipv4[kDsdIpv4AddressSize];
    uint8_t primary_dns_ipv6_valid;
    uint8_t primary_dns_ipv6[kDsdIpv6AddressSize];
    uint8_t secondary_dns_ipv6_valid;
    uint8_t secondary_dns_ipv6[kDsdIpv6AddressSize];
    uint8_t reserved4[48];
    uint8_t ssid_valid;
    uint8_t reserved5[5];
    char ssid[kDsdSsidSize];
    uint8_t frequency_valid;
    uint16_t frequency_mhz;
    uint8_t reserved6[16];
    uint8_t wifi_assoc_type_valid;
    dsd_wifi_assoc_type_enum_v01 wifi_assoc_type;
    uint8_t reserved7[8];
    uint8_t connection_status_valid;
    dsd_wifi_connection_status_enum_v01 connection_status;
    uint8_t reserved8[13];
    uint8_t is_default_route;
    uint8_t reserved9[10];
};
static_assert(sizeof(dsd_wlan_available_req_msg_v01) == 240);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ipv4_valid) == 6);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ipv4) == 8);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ipv6_valid) == 12);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ipv6) == 13);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, primary_dns_ipv4_valid) == 36);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, primary_dns_ipv4) == 40);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, secondary_dns_ipv4_valid) == 44);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, secondary_dns_ipv4) == 48);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, primary_dns_ipv6_valid) == 52);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, primary_dns_ipv6) == 53);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, secondary_dns_ipv6_valid) == 69);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, secondary_dns_ipv6) == 70);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ssid_valid) == 134);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, ssid) == 140);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, frequency_valid) == 172);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, frequency_mhz) == 174);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, wifi_assoc_type_valid) == 192);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, wifi_assoc_type) == 196);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, connection_status_valid) == 208);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, connection_status) == 212);
static_assert(offsetof(dsd_wlan_available_req_msg_v01, is_default_route) == 229);

struct dsd_start_wifi_meas_ind_msg_v01 {
    uint32_t meas_id;
    uint32_t sampling_interval_ms;
    uint8_t reserved[6176];
};
static_assert(sizeof(dsd_start_wifi_meas_ind_msg_v01) == 6184);
static_assert(offsetof(dsd_start_wifi_meas_ind_msg_v01, sampling_interval_ms) == 4);

enum dsd_wifi_meas_status_enum_v01 : uint32_t {
    DSD_MEAS_PARAMS_OK = 0,
    DSD_MEAS_PARAMS_BAD = 1,
    DSD_MEAS_STOPPED = 2,
};

/// Acknowledges the start of a measurement, or tells of its end.
struct dsd_wifi_meas_status_req_msg_v01 {
    uint32_t meas_id;
    dsd_wifi_meas_status_enum_v01 status;
};
static_assert(sizeof(dsd_wifi_meas_status_req_msg_v01) == 8);
static_assert(offsetof(dsd_wifi_meas_status_req_msg_v01, status) == 4);

struct dsd_stop_wifi_meas_ind_msg_v01 {
    uint32_t meas_id;
};
static_assert(sizeof(dsd_stop_wifi_meas_ind_msg_v01) == 4);

struct dsd_bssid_meas_type_v01 {
    uint8_t bssid[kDsdBssidSize];
    int16_t rssi;
    uint16_t channel;
    uint8_t channel_utilization_valid;
    uint8_t channel_utilization;
    uint8_t reserved[32];
};
static_assert(sizeof(dsd_bssid_meas_type_v01) == 44);
static_assert(offsetof(dsd_bssid_meas_type_v01, rssi) == 6);
static_assert(offsetof(dsd_bssid_meas_type_v01, channel) == 8);
static_assert(offsetof(dsd_bssid_meas_type_v01, channel_utilization_valid) == 10);
static_assert(offsetof(dsd_bssid_meas_type_v01, channel_utilization) == 11);

struct dsd_wifi_meas_report_req_msg_v01 {
    uint32_t meas_id;
    uint32_t transaction_id;
    uint8_t is_last_report;
    uint8_t is_last_transaction;
    uint32_t report_type;
    uint32_t ssid_len;
    char ssid[kDsdSsidSize];
    uint32_t bssids_len;
    dsd_bssid_meas_type_v01 bssids[kDsdMaxMeasuredBssids];
};
static_assert(sizeof(dsd_wifi_meas_report_req_msg_v01) == 2872);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, transaction_id) == 4);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, is_last_report) == 8);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, is_last_transaction) == 9);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, report_type) == 12);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, ssid_len) == 16);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, ssid) == 20);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, bssids_len) == 52);
static_assert(offsetof(dsd_wifi_meas_report_req_msg_v01, bssids) == 56);

inline constexpr uint32_t kDsdDefaultWqeProfile = 0;

struct dsd_wqe_profile_init_ind_msg_v01 {
    uint32_t profile;
    uint8_t reserved[36];
};
static_assert(sizeof(dsd_wqe_profile_init_ind_msg_v01) == 40);

struct dsd_set_wqe_profile_ind_msg_v01 {
    uint32_t profile;
    uint8_t reserved[36];
};
static_assert(sizeof(dsd_set_wqe_profile_ind_msg_v01) == 40);

enum dsd_wqe_quality_enum_v01 : uint32_t {
    DSD_QUALITY_MET = 0,
    DSD_QUALITY_NOT_MET = 1,
};

enum dsd_wqe_cause_enum_v01 : uint32_t {
    DSD_CAUSE_NONE = 0,
    DSD_CAUSE_CQ_FAIL_RSSI = 1,
    DSD_CAUSE_CQ_FAIL_MAC = 2,
    DSD_CAUSE_CQ_FAIL_INCONCLUSIVE = 3,
    DSD_CAUSE_BQ_FAIL = 4,
    DSD_CAUSE_INTERNET_CONNECTIVITY_FAIL = 5,
};

struct dsd_set_wqe_profile_quality_status_req_msg_v01 {
    uint32_t profile;
    uint8_t quality_valid;
    dsd_wqe_quality_enum_v01 quality;
    uint8_t reserved0[4];
    dsd_wqe_cause_enum_v01 cause;
    uint8_t reserved1[12];
};
static_assert(sizeof(dsd_set_wqe_profile_quality_status_req_msg_v01) == 32);
static_assert(offsetof(dsd_set_wqe_profile_quality_status_req_msg_v01, quality_valid) == 4);
static_assert(offsetof(dsd_set_wqe_profile_quality_status_req_msg_v01, quality) == 8);
static_assert(offsetof(dsd_set_wqe_profile_quality_status_req_msg_v01, cause) == 16);
