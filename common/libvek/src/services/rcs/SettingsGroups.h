// The messages through which the modem sets, reports and announces each group of settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packages/RcsConfig.h"
#include "runtime/HalNames.h"
#include "runtime/VekTypes.h"
#include "umo/ImssRecords.h"

struct SettingsGroup {
    int settingsId;
    int setMessage;
    int getMessage;
    int changeIndication;
    size_t recordSize;
    size_t getResponseSize;
    ims_settings_ind_switch_v01 ims_settings_ind_reg_req_msg_v01::*indicationSwitch;
};

/// In the order of their ids.
inline constexpr SettingsGroup kSettingsGroups[] = {
    {toInt(hal::rcs1_1::SettingsId::PRESENCE_CONFIG), IMSS_SET_PRESENCE_CONFIG,
     IMSS_GET_PRESENCE_CONFIG, IMSS_PRESENCE_CONFIG_IND, sizeof(ims_settings_presence_config_v01),
     sizeof(ims_settings_get_presence_config_rsp_msg_v01),
     &ims_settings_ind_reg_req_msg_v01::presence_config},
    {toInt(hal::rcs1_1::SettingsId::STANDALONE_MESSAGING_CONFIG), IMSS_SET_SM_CONFIG,
     IMSS_GET_SM_CONFIG, IMSS_SM_CONFIG_IND, sizeof(ims_settings_standalone_messaging_config_v01),
     sizeof(ims_settings_get_sm_config_rsp_msg_v01), &ims_settings_ind_reg_req_msg_v01::sm_config},
    {toInt(hal::rcs1_1::SettingsId::USER_AGENT_STRING), IMSS_SET_USER_AGENT, IMSS_GET_USER_AGENT,
     IMSS_USER_AGENT_IND, sizeof(ims_settings_user_agent_string_v01),
     sizeof(ims_settings_get_user_agent_rsp_msg_v01),
     &ims_settings_ind_reg_req_msg_v01::user_agent},
    {toInt(hal::rcs1_1::SettingsId::IMS_SERVICE_ENABLE_CONFIG), IMSS_SET_SERVICE_ENABLE_CONFIG,
     IMSS_GET_SERVICE_ENABLE_CONFIG, IMSS_SERVICE_ENABLE_CONFIG_IND,
     sizeof(ims_settings_ims_service_enable_config_v01),
     sizeof(ims_settings_get_service_enable_config_rsp_msg_v01),
     &ims_settings_ind_reg_req_msg_v01::service_enable_config},
};

/// The group that has `value` in `column`, or null.
constexpr const SettingsGroup* findSettingsGroup(int SettingsGroup::*column, int value) {
    for (const SettingsGroup& group : kSettingsGroups) {
        if (group.*column == value) {
            return &group;
        }
    }
    return nullptr;
}
