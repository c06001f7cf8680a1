// The DSD records about applications: which data subscription each prefers, and which are in the
// foreground.
#pragma once

#include <cstddef>
#include <cstdint>

#include "umo/UmoIdl.h"

/// Terminator included.
inline constexpr size_t kDsdAppNameSize = 256;
inline constexpr size_t kDsdMaxCarriers = 20;
inline constexpr size_t kDsdCarrierIdSize = 10;
inline constexpr size_t kDsdMaxForegroundApps = 10;
inline constexpr size_t kDsdMaxAppsPerFragment = 7;

/// A carrier id is BCD: two digits a byte, the first in the low nibble, filled up with 15.
struct dsd_carrier_config_type_v01 {
    uint32_t id_len;
    uint8_t id[kDsdCarrierIdSize];
    uint16_t value;
};
static_assert(sizeof(dsd_carrier_config_type_v01) == 16);
static_assert(offsetof(dsd_carrier_config_type_v01, id) == 4);
static_assert(offsetof(dsd_carrier_config_type_v01, value) == 14);

/// The modem answers with a narrower value than it is given.
struct dsd_carrier_info_type_v01 {
    uint32_t id_len;
    uint8_t id[kDsdCarrierIdSize];
    uint8_t value;
};
static_assert(sizeof(dsd_carrier_info_type_v01) == 16);
static_assert(offsetof(dsd_carrier_info_type_v01, id) == 4);
static_assert(offsetof(dsd_carrier_info_type_v01, value) == 14);

/// What the modem holds for one application.
struct dsd_app_preferences_type_v01 {
    uint8_t carriers_valid;
    uint32_t carriers_len;
    dsd_carrier_info_type_v01 carriers[kDsdMaxCarriers];
    uint8_t preference_valid;
    uint16_t preference;
};
static_assert(sizeof(dsd_app_preferences_type_v01) == 332);
static_assert(offsetof(dsd_app_preferences_type_v01, carriers_len) == 4);
static_assert(offsetof(dsd_app_preferences_type_v01, carriers) == 8);
static_assert(offsetof(dsd_app_preferences_type_v01, preference_valid) == 328);
static_assert(offsetof(dsd_app_preferences_type_v01, preference) == 330);

struct dsd_config_app_preferences_req_msg_v01 {
    char app_name[kDsdAppNameSize];
    uint8_t carriers_valid;
    uint32_t carriers_len;
    dsd_carrier_config_type_v01 carriers[kDsdMaxCarriers];
    uint8_t preference_valid;
    uint16_t preference;
};
static_assert(sizeof(dsd_config_app_preferences_req_msg_v01) == 588);
static_assert(offsetof(dsd_config_app_preferences_req_msg_v01, carriers_valid) == 256);
static_assert(offsetof(dsd_config_app_preferences_req_msg_v01, carriers_len) == 260);
static_assert(offsetof(dsd_config_app_preferences_req_msg_v01, carriers) == 264);
static_assert(offsetof(dsd_config_app_preferences_req_msg_v01, preference_valid) == 584);
static_assert(offsetof(dsd_config_app_preferences_req_msg_v01, preference) == 586);

struct dsd_config_app_preferences_resp_msg_v01 {
    umo_response_type_v01 resp;
    uint8_t reserved[8];
};
static_assert(sizeof(dsd_config_app_preferences_resp_msg_v01) == 16);

struct dsd_config_app_preferences_result_ind_msg_v01 {
    /// Zero, or the modem's error code.
    uint32_t result;
    char app_name[kDsdAppNameSize];
    dsd_app_preferences_type_v01 preferences;
};
static_assert(sizeof(dsd_config_app_preferences_result_ind_msg_v01) == 592);
static_assert(offsetof(dsd_config_app_preferences_result_ind_msg_v01, app_name) == 4);
static_assert(offsetof(dsd_config_app_preferences_result_ind_msg_v01, preferences) == 260);

/// Without a name, the preferences of all applications are removed.
struct dsd_remove_app_preferences_req_msg_v01 {
    uint8_t app_name_valid;
    char app_name[kDsdAppNameSize];
};
static_assert(sizeof(dsd_remove_app_preferences_req_msg_v01) == 257);
static_assert(offsetof(dsd_remove_app_preferences_req_msg_v01, app_name) == 1);

struct dsd_remove_app_preferences_result_ind_msg_v01 {
    /// Zero, or the modem's error code.
    uint32_t result;
    uint8_t reserved[260];
};
static_assert(sizeof(dsd_remove_app_preferences_result_ind_msg_v01) == 264);

struct dsd_get_app_preferences_req_msg_v01 {
    char app_name[kDsdAppNameSize];
};
static_assert(sizeof(dsd_get_app_preferences_req_msg_v01) == 256);

struct dsd_get_app_preferences_resp_msg_v01 {
    umo_response_type_v01 resp;
    dsd_app_preferences_type_v01 preferences;
};
static_assert(sizeof(dsd_get_app_preferences_resp_msg_v01) == 340);
static_assert(offsetof(dsd_get_app_preferences_resp_msg_v01, preferences) == 8);

struct dsd_get_app_list_req_msg_v01 {
    uint8_t reserved[16];
};
static_assert(sizeof(dsd_get_app_list_req_msg_v01) == 16);

struct dsd_app_list_ind_msg_v01 {
    /// How many of these indications make up the whole list.
    uint8_t fragments;
    uint8_t app_names_valid;
    uint32_t app_names_len;
    char app_names[kDsdMaxAppsPerFragment][kDsdAppNameSize];
    uint8_t reserved[16];
};
static_assert(sizeof(dsd_app_list_ind_msg_v01) == 1816);
static_assert(offsetof(dsd_app_list_ind_msg_v01, app_names_valid) == 1);
static_assert(offsetof(dsd_app_list_ind_msg_v01, app_names_len) == 4);
static_assert(offsetof(dsd_app_list_ind_msg_v01, app_names) == 8);

struct dsd_set_foreground_app_list_req_msg_v01 {
    uint8_t app_names_valid;
    uint32_t app_names_len;
    char app_names[kDsdMaxForegroundApps][kDsdAppNameSize];
};
static_assert(sizeof(dsd_set_foreground_app_list_req_msg_v01) == 2568);
static_assert(offsetof(dsd_set_foreground_app_list_req_msg_v01, app_names_len) == 4);
static_assert(offsetof(dsd_set_foreground_app_list_req_msg_v01, app_names) == 8);
