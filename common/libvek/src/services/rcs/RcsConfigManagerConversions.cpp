// Between a client's lists of key and value and the modem's records.
#include <string>

#include "runtime/VekMsg.h"
#include "services/rcs/RcsConfigManager.h"
#include "services/rcs/SettingsFields.h"
#include "services/rcs/SettingsGroups.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

using hal::rcs1_1::SettingsData;
using hal::rcs1_1::SettingsId;
using List = SettingsField::List;
using Quirk = SettingsField::Quirk;

struct Conversions {
    const char* setTrace;
    const char* getTrace;
    bool (*toRequest)(void* request, SettingsData& data);
    bool (*fromResponse)(void* response, SettingsData* out);
    bool (*fromIndication)(void* indication, SettingsData* out);
};

/// By settings id.
constexpr Conversions kConversions[] = {
    {"In convert rcs settings data PRESENCE_CONFIG",
     "convertReceiveRespDataToUmo for PRESENCE_CONFIG", RcsConfigManager::setPresenceConfigData,
     RcsConfigManager::convertPresenceConfigRespToHidl,
     RcsConfigManager::convertPresenceConfigIndToHidl},
    {"In convert rcs settings data STANDALONE_MESSAGING_CONFIG",
     "convertReceiveRespDataToUmo for STANDALONE_MESSAGING_CONFIG",
     RcsConfigManager::setSMConfigData, RcsConfigManager::convertSMConfigRespToHidl,
     RcsConfigManager::convertSMConfigIndToHidl},
    {"In convert rcs settings data USER_AGENT_STRING",
     "convertReceiveRespDataToUmo for USER_AGENT_STRING", RcsConfigManager::setUserAgentConfigData,
     RcsConfigManager::convertUserAgentRespToHidl, RcsConfigManager::convertUserAgentIndToHidl},
    {"In convert rcs settings data IMS_SERVICE_ENABLE_CONFIG",
     "convertReceiveRespDataToUmo for IMS_SERVICE_ENABLE_CONFIG",
     RcsConfigManager::setImsServiceEnableConfigData,
     RcsConfigManager::convertImsServiceConfigRespToHidl,
     RcsConfigManager::convertImsServiceConfigIndToHidl},
};
static_assert(std::size(kConversions) == std::size(kSettingsGroups));

const SettingsGroup* requestedGroup(int settingsId) {
    const SettingsGroup* group = findSettingsGroup(&SettingsGroup::settingsId, settingsId);
    if (group == nullptr) {
        VEK_LOGE("Invalid Setting ID passed");
    }
    return group;
}

template <typename... Lists>
bool anySetting(const Lists&... lists) {
    if ((lists.empty() && ...)) {
        VEK_LOGE("No setting specified");
        return false;
    }
    return true;
}

/// What became of one pair of a set request, for its log lines.
struct Outcome {
    /// Null for an unknown key.
    const SettingsField* field;
    bool stored;
    bool noneRefusedBefore;
};

/// Stores every pair that it can; false when it refused any.
template <typename Pair, typename Trace>
bool store(void* request, SettingsId group, List list, const hal::hidl_vec<Pair>& pairs,
           Trace trace) {
    bool noneRefused = true;
    for (const Pair& pair : pairs) {
        const SettingsField* field = findSettableField(group, list, pair.key);
        const bool stored = field != nullptr && field->write(request, pair.value);
        trace(pair, Outcome{field, stored, noneRefused});
        noneRefused = noneRefused && stored;
    }
    return noneRefused;
}

void traceMessagingString(const hal::rcs1_1::KeyValuePairTypeString& pair, Outcome outcome) {
    VEK_LOGD("setSMConfigData string data key: %d value: %s len: %d", pair.key, pair.value.c_str(),
             toInt(pair.value.size()));
    if (outcome.field == nullptr) {
        VEK_LOGD("default");
    } else if (outcome.stored && pair.key != hal::rcs1_1::AUTO_CONFIG_USER_AGENT) {
        VEK_LOGD("%s", outcome.field->name);
    }
}

void appendPair(const char* conversion, const SettingsField& field, void* record,
                SettingsData& out) {
    if (field.list == List::STRING) {
        out.stringData.push_back({field.key, std::string(field.readText(record))});
        if (field.quirk != Quirk::NOT_LOGGED) {
            VEK_LOGE("in %s %s %s", conversion, field.name, out.stringData.back().value.c_str());
        }
        return;
    }
    const int64_t number = field.readNumber(record);
    if (field.list == List::BOOL) {
        out.boolData.push_back({field.key, number != 0});
    } else {
        out.intData.push_back({field.key, number});
    }
    VEK_LOGE("in %s %s %d", conversion, field.name, toInt(number));
}

/// `conversion` is the name under which the fields are logged.
bool readRecord(const char* conversion, SettingsId group, void* record, SettingsData& out) {
    out = {group};
    for (const SettingsField& field : settingsFields()) {
        if (field.group != group) {
            continue;
        }
        if (field.isPresent(record)) {
            appendPair(conversion, field, record, out);
        } else if (field.quirk == Quirk::ABSENCE_LOGGED) {
            VEK_LOGE("in %s %s not received", conversion, field.name);
        }
    }
    return true;
}

template <typename Response>
bool readResponse(const char* conversion, SettingsId group, void* response, SettingsData& out) {
    auto& answer = *static_cast<Response*>(response);
    if (answer.resp.result != UMO_RESULT_SUCCESS_V01 || answer.resp.error != UMO_ERR_NONE_V01) {
        out = {group};
        return false;
    }
    return readRecord(conversion, group, &answer.config, out);
}

}  // namespace

bool RcsConfigManager::convertSetReqDataToUmo(SettingsData data, rcs_settings_data_s* out) const {
    const auto settingsId = toInt(data.settingsId);
    VEK_LOGE("convertSetReqDataToUmo for Setting %d", settingsId);
    const SettingsGroup* group = requestedGroup(settingsId);
    if (group == nullptr) {
        return false;
    }
    VEK_LOGE("%s", kConversions[settingsId].setTrace);
    RecordBuffer request(group->recordSize);
    if (!kConversions[settingsId].toRequest(request.data(), data)) {
        return false;
    }
    *out = {group->setMessage, std::move(request)};
    return true;
}

bool RcsConfigManager::convertReceiveRespDataToUmo(int settingsId, rcs_settings_data_s* out) const {
    const SettingsGroup* group = requestedGroup(settingsId);
    if (group == nullptr) {
        return false;
    }
    VEK_LOGE("%s", kConversions[settingsId].getTrace);
    *out = {group->getMessage, RecordBuffer(group->getResponseSize)};
    return true;
}

bool RcsConfigManager::convertResponseToHidlStruct(int id, void* record, SettingsData* out,
                                                   bool isIndication) const {
    VEK_LOGE("convertResponseToHidlStruct for request ID %d", id);
    const SettingsGroup* group = findSettingsGroup(
        isIndication ? &SettingsGroup::settingsId : &SettingsGroup::getMessage, id);
    if (group == nullptr) {
        return false;
    }
    const Conversions& conversions = kConversions[group->settingsId];
    return (isIndication ? conversions.fromIndication : conversions.fromResponse)(record, out);
}

bool RcsConfigManager::setPresenceConfigData(void* request, SettingsData& data) {
    VEK_LOGE("in setPresenceConfigData");
    const auto traceInt = [](const auto& pair, Outcome) {
        VEK_LOGD("setPresenceConfigData Int data key: %d value: %d", pair.key, toInt(pair.value));
    };
    const auto traceBool = [](const auto& pair, Outcome) {
        VEK_LOGD("setPresenceConfigData Bool data key: %d value: %d", pair.key, pair.value);
    };
    const auto traceString = [](const auto& pair, Outcome) {
        VEK_LOGD("setPresenceConfigData string data key: %d value: %s", pair.key,
                 pair.value.c_str());
    };
    constexpr SettingsId kGroup = SettingsId::PRESENCE_CONFIG;
    return anySetting(data.intData, data.boolData, data.stringData) &&
           store(request, kGroup, List::INT, data.intData, traceInt) &&
           store(request, kGroup, List::BOOL, data.boolData, traceBool) &&
           store(request, kGroup, List::STRING, data.stringData, traceString);
}

bool RcsConfigManager::setSMConfigData(void* request, SettingsData& data) {
    VEK_LOGE("in setSMConfigData");
    const auto traceInt = [](const auto& pair, Outcome) {
        VEK_LOGD("setSMConfigData Int data key: %d value: %d", pair.key, toInt(pair.value));
    };
    constexpr SettingsId kGroup = SettingsId::STANDALONE_MESSAGING_CONFIG;
    return anySetting(data.intData, data.stringData) &&
           store(request, kGroup, List::INT, data.intData, traceInt) &&
           store(request, kGroup, List::STRING, data.stringData, traceMessagingString);
}

bool RcsConfigManager::setUserAgentConfigData(void* request, SettingsData& data) {
    VEK_LOGE("in setUserAgentConfigData");
    const auto traceString = [](const auto& pair, Outcome) {
        VEK_LOGD("setUserAgentConfigData string data key: %d value: %s", pair.key,
                 pair.value.c_str());
    };
    return anySetting(data.stringData) && store(request, SettingsId::USER_AGENT_STRING,
                                                List::STRING, data.stringData, traceString);
}

bool RcsConfigManager::setImsServiceEnableConfigData(void* request, SettingsData& data) {
    VEK_LOGE("in setImsServiceEnableConfigData");
    const auto traceInt = [](const auto& pair, Outcome outcome) {
        VEK_LOGD("setImsServiceEnableConfigData Int data key: %d value: %d retVal %d", pair.key,
                 toInt(pair.value), outcome.noneRefusedBefore);
    };
    const auto traceBool = [](const auto& pair, Outcome outcome) {
        VEK_LOGD("setImsServiceEnableConfigData Bool data key: %d value: %d retVal %d", pair.key,
                 pair.value, outcome.noneRefusedBefore);
    };
    const auto traceString = [](const auto& pair, Outcome outcome) {
        VEK_LOGD("setImsServiceEnableConfigData string data key: %d value: %s retVal %d", pair.key,
                 pair.value.c_str(), outcome.noneRefusedBefore);
    };
    constexpr SettingsId kGroup = SettingsId::IMS_SERVICE_ENABLE_CONFIG;
    return anySetting(data.intData, data.boolData, data.stringData) &&
           store(request, kGroup, List::INT, data.intData, traceInt) &&
           store(request, kGroup, List::BOOL, data.boolData, traceBool) &&
           store(request, kGroup, List::STRING, data.stringData, traceString);
}

bool RcsConfigManager::convertPresenceConfigRespToHidl(void* response, SettingsData* out) {
    VEK_LOGE("in convertPresenceConfigRespToHidl");
    return readResponse<ims_settings_get_presence_config_rsp_msg_v01>(
        __func__, SettingsId::PRESENCE_CONFIG, response, *out);
}

bool RcsConfigManager::convertSMConfigRespToHidl(void* response, SettingsData* out) {
    return readResponse<ims_settings_get_sm_config_rsp_msg_v01>(
        __func__, SettingsId::STANDALONE_MESSAGING_CONFIG, response, *out);
}

bool RcsConfigManager::convertUserAgentRespToHidl(void* response, SettingsData* out) {
    return readResponse<ims_settings_get_user_agent_rsp_msg_v01>(
        __func__, SettingsId::USER_AGENT_STRING, response, *out);
}

bool RcsConfigManager::convertImsServiceConfigRespToHidl(void* response, SettingsData* out) {
    return readResponse<ims_settings_get_service_enable_config_rsp_msg_v01>(
        __func__, SettingsId::IMS_SERVICE_ENABLE_CONFIG, response, *out);
}

bool RcsConfigManager::convertPresenceConfigIndToHidl(void* indication, SettingsData* out) {
    VEK_LOGE("in convertPresenceConfigIndToHidl");
    return readRecord(__func__, SettingsId::PRESENCE_CONFIG, indication, *out);
}

bool RcsConfigManager::convertSMConfigIndToHidl(void* indication, SettingsData* out) {
    VEK_LOGE("in convertSMConfigIndToHidl");
    return readRecord(__func__, SettingsId::STANDALONE_MESSAGING_CONFIG, indication, *out);
}

bool RcsConfigManager::convertUserAgentIndToHidl(void* indication, SettingsData* out) {
    VEK_LOGE("in convertUserAgentIndToHidl");
    return readRecord(__func__, SettingsId::USER_AGENT_STRING, indication, *out);
}

bool RcsConfigManager::convertImsServiceConfigIndToHidl(void* indication, SettingsData* out) {
    VEK_LOGE("in convertImsServiceConfigIndToHidl ");
    return readRecord(__func__, SettingsId::IMS_SERVICE_ENABLE_CONFIG, indication, *out);
}
