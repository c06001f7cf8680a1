#include "services/rcs/SettingsFields.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "umo/ImssGroupRecords.h"
#include "umo/UmoIdl.h"

namespace {

using hal::rcs1_1::SettingsId;
using Place = SettingsField::Place;
using enum hal::rcs1_1::SettingsKey;
using enum SettingsField::List;
using enum SettingsField::Quirk;

template <typename Record>
Record& recordAt(void* record) {
    return *static_cast<Record*>(record);
}

template <typename Value>
Place placeOf(uint8_t* valid, Value& value) {
    if constexpr (std::is_array_v<Value>) {
        return {valid, {}, value};
    } else {
        return {valid, &value, {}};
    }
}

Place placeOfUserAgent(void* record) {
    return placeOf(nullptr, recordAt<ims_settings_user_agent_string_v01>(record).ims_user_agent);
}

// The group, name and place of an optional field.
#define FIELD(group, Record, name)                         \
    SettingsId::group, #name, [](void* record) {           \
        auto& fields = recordAt<Record>(record);           \
        return placeOf(&fields.name##_valid, fields.name); \
    }
#define PRESENCE(name) FIELD(PRESENCE_CONFIG, ims_settings_presence_config_v01, name)
#define MESSAGING(name) \
    FIELD(STANDALONE_MESSAGING_CONFIG, ims_settings_standalone_messaging_config_v01, name)
#define SERVICES(name) \
    FIELD(IMS_SERVICE_ENABLE_CONFIG, ims_settings_ims_service_enable_config_v01, name)

constexpr SettingsField kFields[] = {
    {PUBLISH_TIMER, INT, PRESENCE(publish_timer)},
    {PUBLISH_EXTENDED_TIMER, INT, PRESENCE(publish_extended_timer)},
    {PUBLISH_SRC_THROTTLE_TIMER, INT, PRESENCE(publish_src_throttle_timer)},
    {PUBLISH_ERROR_RECOVERY_TIMER, INT, PRESENCE(publish_error_recovery_timer)},
    {LIST_SUBSCRIPTION_EXPIRY, INT, PRESENCE(list_subscription_expiry)},
    {CAPABILITIES_CACHE_EXPIRY, INT, PRESENCE(capabilites_cache_expiry)},
    {AVAILABILITY_CACHE_EXPIRY, INT, PRESENCE(availability_cache_expiry)},
    {CAPABILITY_POLL_INTERVAL, INT, PRESENCE(capability_poll_interval)},
    {MAX_ENTRIES_IN_LIST_SUBSCRIBE, INT, PRESENCE(max_enties_in_list_subscribe)},
    {CAPABILITY_DISCOVERY_ENABLED, BOOL, PRESENCE(capability_discovery_enabled)},
    {GZIP_ENABLED, BOOL, PRESENCE(gzip_enabled)},
    {PRESENCE_STRING_SETTING, STRING, PRESENCE(presence_string_setting), NOT_LOGGED},

    {IMS_USER_AGENT, STRING, SettingsId::USER_AGENT_STRING, "ims_user_agent", placeOfUserAgent},

    {DEFAULT_SMS_APP, INT, MESSAGING(default_sms_app)},
    {DEFAULT_VVM_APP, INT, MESSAGING(default_vvm_app)},
    {AUTO_CONFIG_USER_AGENT, STRING, MESSAGING(auto_config_user_agent)},
    {XDM_CLIENT_USER_AGENT, STRING, MESSAGING(xdm_client_user_agent)},
    {CLIENT_VENDOR, STRING, MESSAGING(client_vendor)},
    {CLIENT_VERSION, STRING, MESSAGING(client_version)},
    {TERMINAL_VENDOR, STRING, MESSAGING(terminal_vendor)},
    {TERMINAL_MODEL, STRING, MESSAGING(terminal_model)},
    {TERMINAL_SW_VERSION, STRING, MESSAGING(terminal_sw_version)},
    {RCS_VERSION, STRING, MESSAGING(rcs_version)},
    {PROVISIONING_VERSION, STRING, MESSAGING(provisioning_version)},
    {FRIENDLY_DEVICE_NAME, STRING, MESSAGING(friendly_device_name)},
    {RCS_PROFILE, STRING, MESSAGING(rcs_profile)},
    {BOT_VERSION, STRING, MESSAGING(bot_version)},

    {VOLTE_ENABLED, BOOL, SERVICES(volte_enabled)},
    {VIDEOTELEPHONY_ENABLED, BOOL, SERVICES(videotelephony_enabled)},
    {MOBILE_DATA_ENABLED, BOOL, SERVICES(mobile_data_enabled)},
    {WIFI_CALLING_ENABLED, BOOL, SERVICES(wifi_calling_enabled)},
    {WIFI_CALLING_IN_ROAMING_ENABLED, BOOL, SERVICES(wifi_calling_in_roaming_enabled)},
    {IMS_SERVICE_ENABLED, BOOL, SERVICES(ims_service_enabled)},
    {UT_ENABLED, BOOL, SERVICES(ut_enabled)},
    {SMS_ENABLED, BOOL, SERVICES(sms_enabled)},
    {DAN_ENABLED, BOOL, SERVICES(dan_enabled)},
    {USSD_ENABLED, BOOL, SERVICES(ussd_enabled)},
    {MWI_ENABLED, BOOL, SERVICES(mwi_enabled)},
    {PRESENCE_ENABLED, BOOL, SERVICES(presence_enabled)},
    {AUTOCONFIG_ENABLED, BOOL, SERVICES(autoconfig_enabled)},
    {XDM_CLIENT_ENABLED, BOOL, SERVICES(xdm_client_enabled)},
    {RCS_MESSAGING_ENABLED, BOOL, SERVICES(rcs_messaging_enabled)},
    {CALL_MODE_PREF_ROAM_ENABLED, BOOL, SERVICES(call_mode_pref_roam_enabled)},
    {RTT_ENABLED, BOOL, SERVICES(rtt_enabled)},
    {CARRIER_CONFIG_ENABLED, BOOL, SERVICES(carrier_config_enabled), ABSENCE_LOGGED},
    {WIFI_PROVISIONING_ID, STRING, SERVICES(wifi_provisioning_id)},
    {CALL_MODE_PREFERENCE, INT, SERVICES(call_mode_preference)},
    {SERVICE_MASK_BY_NETWORK_ENABLED, INT, SERVICES(service_mask_by_network_enabled)},
    {CALL_MODE_ROAM_PREFERENCE, INT, SERVICES(call_mode_roam_preference), READ_ONLY},
};

#undef SERVICES
#undef MESSAGING
#undef PRESENCE
#undef FIELD

void markPresent(const Place& place) {
    if (place.valid != nullptr) {
        *place.valid = kUmoTrue;
    }
}

}  // namespace

bool SettingsField::isPresent(void* record) const {
    const uint8_t* valid = placeIn(record).valid;
    return valid == nullptr || *valid == kUmoTrue;
}

int64_t SettingsField::readNumber(void* record) const {
    return std::visit([](auto* field) { return static_cast<int64_t>(*field); },
                      placeIn(record).number);
}

std::string_view SettingsField::readText(void* record) const {
    const std::span<char> field = placeIn(record).text;
    return {field.data(), strnlen(field.data(), field.size())};
}

bool SettingsField::write(void* record, int64_t number) const {
    const Place place = placeIn(record);
    std::visit([number]<typename Value>(Value* field) { *field = static_cast<Value>(number); },
               place.number);
    markPresent(place);
    return true;
}

bool SettingsField::write(void* record, std::string_view text) const {
    const Place place = placeIn(record);
    if (text.size() > place.text.size()) {
        return false;
    }
    // An earlier pair of the same request may have left a longer text.
    std::ranges::fill(place.text, '\0');
    std::ranges::copy(text, place.text.begin());
    markPresent(place);
    return true;
}

std::span<const SettingsField> settingsFields() {
    return kFields;
}

const SettingsField* findSettableField(SettingsId group, SettingsField::List list, uint32_t key) {
    for (const SettingsField& field : kFields) {
        if (field.key == key && field.group == group && field.list == list &&
            field.quirk != READ_ONLY) {
            return &field;
        }
    }
    return nullptr;
}
