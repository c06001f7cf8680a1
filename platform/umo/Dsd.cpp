#include "umo/DsdRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x2A;

constexpr umo_idl_message_entry kIndications[] = {
    {DSD_START_WIFI_MEAS_IND, sizeof(dsd_start_wifi_meas_ind_msg_v01)},
    {DSD_STOP_WIFI_MEAS_IND, sizeof(dsd_stop_wifi_meas_ind_msg_v01)},
    {DSD_SET_WQE_PROFILE_IND, sizeof(dsd_set_wqe_profile_ind_msg_v01)},
    {DSD_NAT_KEEP_ALIVE_INFO_IND, sizeof(dsd_nat_keep_alive_info_ind_msg_v01)},
    {DSD_WQE_PROFILE_INIT_IND, sizeof(dsd_wqe_profile_init_ind_msg_v01)},
    {DSD_CURRENT_DDS_IND, sizeof(dsd_current_dds_ind_msg_v01)},
    {DSD_WIFI_BAND_VACATE_IND, sizeof(dsd_wifi_band_vacate_ind_msg_v01)},
    {DSD_REFRESH_COUNTRY_CODE_IND, sizeof(dsd_refresh_country_code_ind_msg_v01)},
    {DSD_CONFIG_APP_PREFERENCES_RESULT_IND, sizeof(dsd_config_app_preferences_result_ind_msg_v01)},
    {DSD_REMOVE_APP_PREFERENCES_RESULT_IND, sizeof(dsd_remove_app_preferences_result_ind_msg_v01)},
    {DSD_APP_LIST_IND, sizeof(dsd_app_list_ind_msg_v01)},
};

}  // namespace

const umo_idl_service_object dsd_umo_idl_service_object_v01 = {kServiceId, kIndications};
