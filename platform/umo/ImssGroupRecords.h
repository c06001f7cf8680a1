// The four groups of IMS settings. A group's record is both its set request and its change
// indication. A field is present when its flag is 1, and a text that fills its array has no
// terminator.
#pragma once

#include <cstddef>
#include <cstdint>

struct ims_settings_presence_config_v01 {
    uint8_t publish_timer_valid;
    uint32_t publish_timer;
    uint8_t publish_extended_timer_valid;
    uint32_t publish_extended_timer;
    uint8_t publish_src_throttle_timer_valid;
    uint32_t publish_src_throttle_timer;
    uint8_t publish_error_recovery_timer_valid;
    uint32_t publish_error_recovery_timer;
    uint8_t list_subscription_expiry_valid;
    uint32_t list_subscription_expiry;
    uint8_t capabilites_cache_expiry_valid;
    uint32_t capabilites_cache_expiry;
    uint8_t availability_cache_expiry_valid;
    uint32_t availability_cache_expiry;
    uint8_t capability_poll_interval_valid;
    uint32_t capability_poll_interval;
    uint8_t max_enties_in_list_subscribe_valid;
    uint32_t max_enties_in_list_subscribe;
    uint8_t capability_discovery_enabled_valid;
    uint8_t capability_discovery_enabled;
    uint8_t gzip_enabled_valid;
    uint8_t gzip_enabled;
    uint8_t presence_string_setting_valid;
    char presence_string_setting[128];
};

struct ims_settings_standalone_messaging_config_v01 {
    uint8_t auto_config_user_agent_valid;
    char auto_config_user_agent[128];
    uint8_t xdm_client_user_agent_valid;
    char xdm_client_user_agent[128];
    uint8_t client_vendor_valid;
    char client_vendor[16];
    uint8_t client_version_valid;
    char client_version[16];
    uint8_t terminal_vendor_valid;
    char terminal_vendor[16];
    uint8_t terminal_model_valid;
    char terminal_model[16];
    uint8_t terminal_sw_version_valid;
    char terminal_sw_version[16];
    uint8_t rcs_version_valid;
    char rcs_version[16];
    uint8_t provisioning_version_valid;
    char provisioning_version[16];
    uint8_t default_sms_app_valid;
    uint8_t default_sms_app;
    uint8_t default_vvm_app_valid;
    uint8_t default_vvm_app;
    uint8_t friendly_device_name_valid;
    char friendly_device_name[32];
    uint8_t rcs_profile_valid;
    char rcs_profile[16];
    uint8_t bot_version_valid;
    char bot_version[16];
};

struct ims_settings_user_agent_string_v01 {
    char ims_user_agent[1024];
};

struct ims_settings_ims_service_enable_config_v01 {
    uint8_t volte_enabled_valid;
    uint8_t volte_enabled;
    uint8_t videotelephony_enabled_valid;
    uint8_t videotelephony_enabled;
    uint8_t mobile_data_enabled_valid;
    uint8_t mobile_data_enabled;
    uint8_t service_mask_by_network_enabled_valid;
    uint64_t service_mask_by_network_enabled;
    uint8_t wifi_calling_enabled_valid;
    uint8_t wifi_calling_enabled;
    uint8_t call_mode_preference_valid;
    int32_t call_mode_preference;
    uint8_t wifi_calling_in_roaming_enabled_valid;
    uint8_t wifi_calling_in_roaming_enabled;
    uint8_t wifi_provisioning_id_valid;
    char wifi_provisioning_id[20];
    uint8_t ims_service_enabled_valid;
    uint8_t ims_service_enabled;
    uint8_t ut_enabled_valid;
    uint8_t ut_enabled;
    uint8_t sms_enabled_valid;
    uint8_t sms_enabled;
    uint8_t dan_enabled_valid;
    uint8_t dan_enabled;
    uint8_t ussd_enabled_valid;
    uint8_t ussd_enabled;
    uint8_t mwi_enabled_valid;
    uint8_t mwi_enabled;
    uint8_t presence_enabled_valid;
    uint8_t presence_enabled;
    uint8_t autoconfig_enabled_valid;
    uint8_t autoconfig_enabled;
    uint8_t xdm_client_enabled_valid;
    uint8_t xdm_client_enabled;
    uint8_t rcs_messaging_enabled_valid;
    uint8_t rcs_messaging_enabled;
    uint8_t call_mode_pref_roam_enabled_valid;
    uint8_t call_mode_pref_roam_enabled;
    uint8_t rtt_enabled_valid;
    uint8_t rtt_enabled;
    uint8_t call_mode_roam_preference_valid;
    int32_t call_mode_roam_preference;
    uint8_t carrier_config_enabled_valid;
    uint8_t carrier_config_enabled;
};

namespace ims_settings_layout {

#define UMO_PIN_OPTIONAL(Record, field, flagOffset, valueOffset)     \
    static_assert(offsetof(Record, field##_valid) == (flagOffset) && \
                  offsetof(Record, field) == (valueOffset))

using Presence = ims_settings_presence_config_v01;
static_assert(sizeof(Presence) == 208);
UMO_PIN_OPTIONAL(Presence, publish_timer, 0, 4);
UMO_PIN_OPTIONAL(Presence, publish_extended_timer, 8, 12);
UMO_PIN_OPTIONAL(Presence, publish_src_throttle_timer, 16, 20);
UMO_PIN_OPTIONAL(Presence, publish_error_recovery_timer, 24, 28);
UMO_PIN_OPTIONAL(Presence, list_subscription_expiry, 32, 36);
UMO_PIN_OPTIONAL(Presence, capabilites_cache_expiry, 40, 44);
UMO_PIN_OPTIONAL(Presence, availability_cache_expiry, 48, 52);
UMO_PIN_OPTIONAL(Presence, capability_poll_interval, 56, 60);
UMO_PIN_OPTIONAL(Presence, max_enties_in_list_subscribe, 64, 68);
UMO_PIN_OPTIONAL(Presence, capability_discovery_enabled, 72, 73);
UMO_PIN_OPTIONAL(Presence, gzip_enabled, 74, 75);
UMO_PIN_OPTIONAL(Presence, presence_string_setting, 76, 77);

using Messaging = ims_settings_standalone_messaging_config_v01;
static_assert(sizeof(Messaging) == 448);
UMO_PIN_OPTIONAL(Messaging, auto_config_user_agent, 0, 1);
UMO_PIN_OPTIONAL(Messaging, xdm_client_user_agent, 129, 130);
UMO_PIN_OPTIONAL(Messaging, client_vendor, 258, 259);
UMO_PIN_OPTIONAL(Messaging, client_version, 275, 276);
UMO_PIN_OPTIONAL(Messaging, terminal_vendor, 292, 293);
UMO_PIN_OPTIONAL(Messaging, terminal_model, 309, 310);
UMO_PIN_OPTIONAL(Messaging, terminal_sw_version, 326, 327);
UMO_PIN_OPTIONAL(Messaging, rcs_version, 343, 344);
UMO_PIN_OPTIONAL(Messaging, provisioning_version, 360, 361);
UMO_PIN_OPTIONAL(Messaging, default_sms_app, 377, 378);
UMO_PIN_OPTIONAL(Messaging, default_vvm_app, 379, 380);
UMO_PIN_OPTIONAL(Messaging, friendly_device_name, 381, 382);
UMO_PIN_OPTIONAL(Messaging, rcs_profile, 414, 415);
UMO_PIN_OPTIONAL(Messaging, bot_version, 431, 432);

static_assert(sizeof(ims_settings_user_agent_string_v01) == 1024);

using Services = ims_settings_ims_service_enable_config_v01;
static_assert(sizeof(Services) == 80);
UMO_PIN_OPTIONAL(Services, volte_enabled, 0, 1);
UMO_PIN_OPTIONAL(Services, videotelephony_enabled, 2, 3);
UMO_PIN_OPTIONAL(Services, mobile_data_enabled, 4, 5);
UMO_PIN_OPTIONAL(Services, service_mask_by_network_enabled, 6, 8);
UMO_PIN_OPTIONAL(Services, wifi_calling_enabled, 16, 17);
UMO_PIN_OPTIONAL(Services, call_mode_preference, 18, 20);
UMO_PIN_OPTIONAL(Services, wifi_calling_in_roaming_enabled, 24, 25);
UMO_PIN_OPTIONAL(Services, wifi_provisioning_id, 26, 27);
UMO_PIN_OPTIONAL(Services, ims_service_enabled, 47, 48);
UMO_PIN_OPTIONAL(Services, ut_enabled, 49, 50);
UMO_PIN_OPTIONAL(Services, sms_enabled, 51, 52);
UMO_PIN_OPTIONAL(Services, dan_enabled, 53, 54);
UMO_PIN_OPTIONAL(Services, ussd_enabled, 55, 56);
UMO_PIN_OPTIONAL(Services, mwi_enabled, 57, 58);
UMO_PIN_OPTIONAL(Services, presence_enabled, 59, 60);
UMO_PIN_OPTIONAL(Services, autoconfig_enabled, 61, 62);
UMO_PIN_OPTIONAL(Services, xdm_client_enabled, 63, 64);
UMO_PIN_OPTIONAL(Services, rcs_messaging_enabled, 65, 66);
UMO_PIN_OPTIONAL(Services, call_mode_pref_roam_enabled, 67, 68);
UMO_PIN_OPTIONAL(Services, rtt_enabled, 69, 70);
UMO_PIN_OPTIONAL(Services, call_mode_roam_preference, 71, 72);
UMO_PIN_OPTIONAL(Services, carrier_config_enabled, 76, 77);

#undef UMO_PIN_OPTIONAL

}  // namespace ims_settings_layout
