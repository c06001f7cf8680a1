#include "sim/modem/ImssGroups.h"

namespace sim {
namespace {

using Presence = ims_settings_presence_config_v01;
using Messaging = ims_settings_standalone_messaging_config_v01;
using UserAgent = ims_settings_user_agent_string_v01;
using Services = ims_settings_ims_service_enable_config_v01;
using Registration = ims_settings_ind_reg_req_msg_v01;

#define FLAG(Record, field) offsetof(Record, field##_valid)

constexpr size_t kPresenceFlags[] = {
    FLAG(Presence, publish_timer),
    FLAG(Presence, publish_extended_timer),
    FLAG(Presence, publish_src_throttle_timer),
    FLAG(Presence, publish_error_recovery_timer),
    FLAG(Presence, list_subscription_expiry),
    FLAG(Presence, capabilites_cache_expiry),
    FLAG(Presence, availability_cache_expiry),
    FLAG(Presence, capability_poll_interval),
    FLAG(Presence, max_enties_in_list_subscribe),
    FLAG(Presence, capability_discovery_enabled),
    FLAG(Presence, gzip_enabled),
    FLAG(Presence, presence_string_setting),
};

constexpr size_t kMessagingFlags[] = {
    FLAG(Messaging, auto_config_user_agent),
    FLAG(Messaging, xdm_client_user_agent),
    FLAG(Messaging, client_vendor),
    FLAG(Messaging, client_version),
    FLAG(Messaging, terminal_vendor),
    FLAG(Messaging, terminal_model),
    FLAG(Messaging, terminal_sw_version),
    FLAG(Messaging, rcs_version),
    FLAG(Messaging, provisioning_version),
    FLAG(Messaging, default_sms_app),
    FLAG(Messaging, default_vvm_app),
    FLAG(Messaging, friendly_device_name),
    FLAG(Messaging, rcs_profile),
    FLAG(Messaging, bot_version),
};

constexpr size_t kServicesFlags[] = {
    FLAG(Services, volte_enabled),
    FLAG(Services, videotelephony_enabled),
    FLAG(Services, mobile_data_enabled),
    FLAG(Services, service_mask_by_network_enabled),
    FLAG(Services, wifi_calling_enabled),
    FLAG(Services, call_mode_preference),
    FLAG(Services, wifi_calling_in_roaming_enabled),
    FLAG(Services, wifi_provisioning_id),
    FLAG(Services, ims_service_enabled),
    FLAG(Services, ut_enabled),
    FLAG(Services, sms_enabled),
    FLAG(Services, dan_enabled),
    FLAG(Services, ussd_enabled),
    FLAG(Services, mwi_enabled),
    FLAG(Services, presence_enabled),
    FLAG(Services, autoconfig_enabled),
    FLAG(Services, xdm_client_enabled),
    FLAG(Services, rcs_messaging_enabled),
    FLAG(Services, call_mode_pref_roam_enabled),
    FLAG(Services, rtt_enabled),
    FLAG(Services, call_mode_roam_preference),
    FLAG(Services, carrier_config_enabled),
};

#undef FLAG

template <typename Response>
Bytes respondWith(const Bytes& record) {
    Response response{};
    response.config = recordOf<decltype(response.config)>(record);
    if constexpr (requires { response.config_valid; }) {
        response.config_valid = !record.empty();
    }
    return bytesOf(response);
}

constexpr ImssGroup kGroups[] = {
    {IMSS_SET_PRESENCE_CONFIG, IMSS_GET_PRESENCE_CONFIG, IMSS_PRESENCE_CONFIG_IND,
     &Registration::presence_config, respondWith<ims_settings_get_presence_config_rsp_msg_v01>,
     sizeof(Presence), kPresenceFlags},
    {IMSS_SET_SM_CONFIG, IMSS_GET_SM_CONFIG, IMSS_SM_CONFIG_IND, &Registration::sm_config,
     respondWith<ims_settings_get_sm_config_rsp_msg_v01>, sizeof(Messaging), kMessagingFlags},
    {IMSS_SET_USER_AGENT,
     IMSS_GET_USER_AGENT,
     IMSS_USER_AGENT_IND,
     &Registration::user_agent,
     respondWith<ims_settings_get_user_agent_rsp_msg_v01>,
     sizeof(UserAgent),
     {}},
    {IMSS_SET_SERVICE_ENABLE_CONFIG, IMSS_GET_SERVICE_ENABLE_CONFIG, IMSS_SERVICE_ENABLE_CONFIG_IND,
     &Registration::service_enable_config,
     respondWith<ims_settings_get_service_enable_config_rsp_msg_v01>, sizeof(Services),
     kServicesFlags},
};

}  // namespace

void ImssGroup::merge(const Bytes& change, Bytes& record) const {
    if (flagOffsets.empty()) {
        record = change;
        return;
    }
    record.resize(recordSize);
    for (size_t i = 0; i < flagOffsets.size(); ++i) {
        const size_t begin = flagOffsets[i];
        const size_t end = i + 1 < flagOffsets.size() ? flagOffsets[i + 1] : recordSize;
        if (change[begin] != 0) {
            std::copy_n(&change[begin], end - begin, &record[begin]);
        }
    }
}

std::span<const ImssGroup> imssGroups() {
    return kGroups;
}

}  // namespace sim
