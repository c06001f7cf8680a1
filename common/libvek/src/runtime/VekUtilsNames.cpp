// The printable names of the shared vocabulary. Not every value has one.
#include "runtime/NameTable.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_GENERIC;

constexpr NamedValue<CommandId> cmd[] = {
    {REQUEST_INIT, "REQUEST_INIT"},
    {REQUEST_UPDATE_WLAN_INFO, "REQUEST_UPDATE_WLAN_INFO"},
    {REQUEST_UPDATE_WWAN_INFO, "REQUEST_UPDATE_WWAN_INFO"},
    {REQUEST_UPDATE_DEFAULT_NETWORK_INFO, "REQUEST_UPDATE_DEFAULT_NETWORK_INFO"},
    {NOTIFY_NETWORK_REQUEST_INFO, "NOTIFY_NETWORK_REQUEST_INFO"},
    {NOTIFY_WLAN_STATUS_PROFILE, "NOTIFY_WLAN_STATUS_PROFILE"},
    {NOTIFY_WLAN_CONNECTIVITY_UP, "NOTIFY_WLAN_CONNECTIVITY_UP"},
    {NOTIFY_WIFI_P2P_INFO, "NOTIFY_WIFI_P2P_INFO"},
    {NOTIFY_IMS_PROFILE_OVERRIDE_SETTING, "NOTIFY_IMS_PROFILE_OVERRIDE_SETTING"},
    {CAS_START_ALL_BROADCAST, "CAS_START_ALL_BROADCAST"},
    {CAS_STOP_ALL_BROADCAST, "CAS_STOP_ALL_BROADCAST"},
    {CAS_START_NETCFG_SIGNAL, "CAS_START_NETCFG_SIGNAL"},
    {CAS_STOP_NETCFG_SIGNAL, "CAS_STOP_NETCFG_SIGNAL"},
    {CAS_START_NONINTERNET_SERVICE, "CAS_START_NONINTERNET_SERVICE"},
    {CAS_STOP_NONINTERNET_SERVICE, "CAS_STOP_NONINTERNET_SERVICE"},
    {CAS_START_NETWORK_REQUEST_SIGNAL, "CAS_START_NETWORK_REQUEST_SIGNAL"},
    {CAS_STOP_NETWORK_REQUEST_SIGNAL, "CAS_STOP_NETWORK_REQUEST_SIGNAL"},
    {CAS_GET_NETWORK_REQUEST_INFO_SIGNAL, "CAS_GET_NETWORK_REQUEST_INFO_SIGNAL"},
    {CAS_NOTIFY_NETCFGCB_DIED, "CAS_NOTIFY_NETCFGCB_DIED"},
    {CAS_NOTIFY_NETREQCB_DIED, "CAS_NOTIFY_NETREQCB_DIED"},
};

constexpr NamedValue<MessageId> msg[] = {
    {REQUEST_BRING_RAT_DOWN, "REQUEST_BRING_RAT_DOWN"},
    {REQUEST_BRING_RAT_UP, "REQUEST_BRING_RAT_UP"},
    {REQUEST_START_RSSI_OFFLOAD, "REQUEST_START_RSSI_OFFLOAD"},
    {REQUEST_STOP_RSSI_OFFLOAD, "REQUEST_STOP_RSSI_OFFLOAD"},
    {REQUEST_START_NAT_KEEP_ALIVE, "REQUEST_START_NAT_KEEP_ALIVE"},
    {REQUEST_STOP_NAT_KEEP_ALIVE, "REQUEST_STOP_NAT_KEEP_ALIVE"},
    {NOTIFY_ACCESS_DENIED, "NOTIFY_ACCESS_DENIED"},
    {NOTIFY_ACCESS_ALLOWED, "NOTIFY_ACCESS_ALLOWED"},
    {NOTIFY_DISALLOWED_AP, "NOTIFY_DISALLOWED_AP"},
    {REQUEST_START_ACTIVE_PROBE, "REQUEST_START_ACTIVE_PROBE"},
    {REQUEST_SET_DEFAULT_ROUTE, "REQUEST_SET_DEFAULT_ROUTE"},
    {REQUEST_START_ICD, "REQUEST_START_ICD"},
    {REQUEST_STOP_ACTIVE_PROBE, "REQUEST_STOP_ACTIVE_PROBE"},
    {REQUEST_POST_BQE_RESULTS, "REQUEST_POST_BQE_RESULTS"},
    {NOTIFY_FEATURE_STATUS, "NOTIFY_FEATURE_STATUS"},
    {RESP_SET_FEATURE_PREF, "RESP_SET_FEATURE_PREF"},
    {NOTIFY_POLICY_UPDATE_DONE, "NOTIFY_POLICY_UPDATE_DONE"},
    {REQUEST_UPDATE_POLICY, "REQUEST_UPDATE_POLICY"},
    {REQUEST_CA_CERTIFICATE_MSG, "REQUEST_CA_CERTIFICATE_MSG"},
    {CAS_RESERVED_INFO, "CAS_RESERVED_INFO"},
    {CAS_WWAN_NETCFG_INFO, "CAS_WWAN_NETCFG_INFO"},
    {CAS_WLAN_NETCFG_INFO, "CAS_WLAN_NETCFG_INFO"},
    {CAS_NETWORK_REQUEST_INFO, "CAS_NETWORK_REQUEST_INFO"},
    {CAS_CA_CERTIFICATE_RESPONSE, "CAS_CA_CERTIFICATE_RESPONSE"},
};

constexpr NamedValue<vek_network_state_enum_type> netState[] = {
    {state_connecting, "connecting"},     {state_connected, "connected"},
    {state_suspended, "suspended"},       {state_disconnecting, "disconnecting"},
    {state_disconnected, "disconnected"}, {state_unknown, "unknown or invalid"},
};

constexpr NamedValue<vek_rat_type> ratType[] = {
    {rat_wwan, "rat_wwan"}, {rat_wlan, "rat_wlan"},       {rat_any, "rat_any"},
    {rat_none, "rat_none"}, {rat_invalid, "rat_invalid"},
};

constexpr NamedValue<vek_rat_subtype> ratSubtype[] = {
    {subtype_unknown, "UNKNOWN"}, {subtype_gprs, "GPRS"},         {subtype_edge, "EDGE"},
    {subtype_umts, "UMTS"},       {subtype_cdma2000, "CDMA2000"}, {subtype_evdo_0, "EVDO_0"},
    {subtype_evdo_a, "EVDO_A"},   {subtype_1xrtt, "1xRTT"},       {subtype_hsdpa, "HSDPA"},
    {subtype_hsupa, "HSUPA"},     {subtype_hspa, "HSPA"},         {subtype_iden, "IDEN"},
    {subtype_evdo_b, "EVDO_B"},   {subtype_lte, "LTE"},           {subtype_ehrpd, "EHRPD"},
    {subtype_hspap, "HSPAP"},     {subtype_gsm, "GPRS"},          {subtype_lte_ca, "LTE"},
    {subtype_wlan_b, "WLAN_B"},   {subtype_wlan_g, "WLAN_G"},
};

constexpr NamedValue<VekRetType> retType[] = {
    {VEK_RET_ERR_READING_FILE_STAT, "VEK_RET_ERR_READING_FILE_STAT"},
    {VEK_RET_PARSER_NO_MATCH, "VEK_RET_PARSER_NO_MATCH"},
    {VEK_RET_PARSER_VALIDATION_FAIL, "VEK_RET_PARSER_VALIDATION_FAIL"},
    {VEK_RET_PARSER_TRAVERSE_FAIL, "VEK_RET_PARSER_TRAVERSE_FAIL"},
    {VEK_RET_PARSER_PARSE_FAIL, "VEK_RET_PARSER_PARSE_FAIL"},
    {VEK_RET_ERR_OPENING_FILE, "VEK_RET_ERR_OPENING_FILE"},
    {VEK_RET_INVALID_DATA, "VEK_RET_INVALID_DATA"},
    {VEK_RET_OUT_OF_MEM, "VEK_RET_OUT_OF_MEM"},
    {VEK_RET_ALREADY_EXISTS, "VEK_RET_ALREADY_EXISTS"},
    {VEK_RET_NOT_ALLOWED_NOW, "VEK_RET_NOT_ALLOWED_NOW"},
    {VEK_RET_ERROR, "VEK_RET_ERROR"},
    {VEK_RET_OK, "VEK_RET_OK"},
    {VEK_RET_PARSER_MATCH, "VEK_RET_PARSER_MATCH"},
};

template <typename Enum, size_t Rows>
const char* lookUp(Enum value, const NamedValue<Enum> (&table)[Rows], const char* enumeration) {
    const char* name = nameOf(value, table, "");
    if (*name == '\0') {
        VEK_LOGD("%s=%d string value is not known", enumeration, value);
    }
    return name;
}

}  // namespace

const char* VekUtils::getVekCmdStr(CommandId value) {
    return lookUp(value, cmd, "vek_cmd_enum_type");
}

const char* VekUtils::getVekMsgStr(MessageId value) {
    return lookUp(value, msg, "vek_msg_enum_type");
}

const char* VekUtils::getVekNwStateStr(vek_network_state_enum_type value) {
    return lookUp(value, netState, "vek_network_state_enum_type");
}

const char* VekUtils::getVekRatStr(vek_rat_type value) {
    return lookUp(value, ratType, "vek_rat_type");
}

const char* VekUtils::getVekRatSubTypeStr(vek_rat_subtype value) {
    return lookUp(value, ratSubtype, "vek_rat_subtype");
}

const char* VekUtils::getVekRetTypeStr(VekRetType value) {
    return lookUp(value, retType, "VekRetType");
}
