#include "umo/ImssRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x12;

constexpr umo_idl_message_entry kIndications[] = {
    {IMSS_PRESENCE_CONFIG_IND, sizeof(ims_settings_presence_config_v01)},
    {IMSS_SM_CONFIG_IND, sizeof(ims_settings_standalone_messaging_config_v01)},
    {IMSS_USER_AGENT_IND, sizeof(ims_settings_user_agent_string_v01)},
    {IMSS_SERVICE_ENABLE_CONFIG_IND, sizeof(ims_settings_ims_service_enable_config_v01)},
    {IMSS_CONFIG_STATUS_IND, sizeof(ims_settings_config_status_ind_msg_v01)},
};

}  // namespace

const umo_idl_service_object imss_umo_idl_service_object_v01 = {kServiceId, kIndications};
