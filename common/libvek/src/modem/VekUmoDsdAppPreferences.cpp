// Which data subscription each application prefers: setting, reading, listing and clearing it.
#include "modem/CarrierId.h"
#include "modem/UmoBounds.h"
#include "modem/VekUmoDsd.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

/// Refuses a name that would be cut, since what is left of it may be another application's.
bool writeAppName(const std::string& name, char (&field)[kDsdAppNameSize]) {
    copyText(field, name);
    if (textOf(field) != name) {
        VEK_LOGE("Application name %s does not fit a dsd request", field);
        return false;
    }
    return true;
}

bool writeCarriers(const std::vector<_CarrierInfo>& carriers,
                   dsd_config_app_preferences_req_msg_v01& req) {
    if (carriers.size() > kDsdMaxCarriers) {
        VEK_LOGE("%zu carriers do not fit a dsd request", carriers.size());
        return false;
    }
    for (size_t i = 0; i < carriers.size(); ++i) {
        if (!encodeCarrierId(carriers[i].carrierId, req.carriers[i])) {
            VEK_LOGE("Carrier id %s does not fit a dsd request", carriers[i].carrierId.c_str());
            return false;
        }
        req.carriers[i].value = carriers[i].value;
    }
    req.carriers_valid = !carriers.empty();
    req.carriers_len = static_cast<uint32_t>(carriers.size());
    return true;
}

/// Leaves alone what `answer` does not mention.
void readPreferences(const dsd_app_preferences_type_v01& answer, CarrierMap& carriers,
                     uint16_t& preference) {
    if (answer.preference_valid != 0) {
        preference = answer.preference;
    }
    if (answer.carriers_valid != 0) {
        for (const auto& carrier : entriesOf(answer.carriers, answer.carriers_len)) {
            carriers[decodeCarrierId(carrier)] = carrier.value;
        }
    }
}

}  // namespace

bool VekUmoDsd::clearAppPreferences() {
    if (!isServiceUp()) {
        return false;
    }
    const UmoOutcome outcome =
        mClient.send(DSD_REMOVE_APP_PREFERENCES_REQ, dsd_remove_app_preferences_req_msg_v01{});
    if (!outcome.done()) {
        VEK_LOGE("Sending of dsd remove all app preferencefailed retVal %d", outcome.retVal);
        outcome.logModemError(kLogModule);
        return false;
    }
    VEK_LOGD("Sent dsd remove all app preference successfully");
    return true;
}

void VekUmoDsd::handleRemoveAppPrefInd(const VekUmoDsdIndInfo_s& info) {
    dsd_remove_app_preferences_result_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the remove app preference result indication message");
        return;
    }
    mClearAppPreferencesListener.notify(ind.result == UMO_ERR_NONE_V01);
}

bool VekUmoDsd::getAppList() {
    if (!isServiceUp()) {
        return false;
    }
    return exchange(
        DSD_GET_APP_LIST_REQ, dsd_get_app_list_req_msg_v01{}, kUmoTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of dsd get application listfailed retVal %d", outcome.retVal);
            outcome.logModemError(kLogModule);
        },
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of dsd get application list failed: result %d error %d",
                     outcome.result, outcome.error);
        },
        [] { VEK_LOGD("Sent dsd get application list successfully"); });
}

void VekUmoDsd::handleGetAppListInd(const VekUmoDsdIndInfo_s& info) {
    dsd_app_list_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the get app list indication message");
        return;
    }
    const auto list = android::sp<AppList>::make();
    list->fragmentCount = ind.fragments;
    if (ind.app_names_valid != 0) {
        VEK_LOGD("DSD applist_len = %d", toInt(ind.app_names_len));
        for (const auto& name : entriesOf(ind.app_names, ind.app_names_len)) {
            list->appNames.emplace_back(textOf(name));
        }
    }
    mGetAppListListener.notify(list);
}

bool VekUmoDsd::getAppPreference(const std::string& appName, AppPreference& out) {
    dsd_get_app_preferences_req_msg_v01 req{};
    if (!isServiceUp() || !writeAppName(appName, req.app_name)) {
        return false;
    }
    dsd_get_app_preferences_resp_msg_v01 response{};
    return exchange(
        DSD_GET_APP_PREFERENCES_REQ, req, response, kUmoTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of dsd get app preferencefailed retVal %d", outcome.retVal);
            outcome.logModemError(kLogModule);
        },
        [&](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of dsd get app preference for %sfailed: result %d error %d",
                     req.app_name, outcome.result, outcome.error);
        },
        [&] {
            VEK_LOGD("Sent dsd get app preference for %s SUCC", req.app_name);
            readPreferences(response.preferences, out.carriers, out.preference);
        });
}

bool VekUmoDsd::transpose(const std::string& appName, const AppPreference& pref,
                          dsd_config_app_preferences_req_msg_v01& req) {
    req.preference_valid =
        isBetween(pref.preference, AppPreference::kMinPreference, AppPreference::kMaxPreference);
    req.preference = pref.preference;
    return writeAppName(appName, req.app_name) && writeCarriers(pref.getCarrierInfoList(), req);
}

bool VekUmoDsd::configAppPreference(const std::string& appName, const AppPreference& pref) {
    dsd_config_app_preferences_req_msg_v01 req{};
    if (!isServiceUp() || !transpose(appName, pref, req)) {
        return false;
    }
    dsd_config_app_preferences_resp_msg_v01 response{};
    const UmoOutcome outcome = mClient.send(DSD_CONFIG_APP_PREFERENCES_REQ, req, response);
    if (!outcome.done()) {
        VEK_LOGE("Sending of dsd config app preferencefailed retVal %d", outcome.retVal);
        outcome.logModemError(kLogModule);
        return false;
    }
    VEK_LOGD("Sent dsd config app preference successfully");
    return true;
}

void VekUmoDsd::handleConfigAppPrefInd(const VekUmoDsdIndInfo_s& info) {
    dsd_config_app_preferences_result_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the config app preference resultindication message");
        return;
    }
    const auto result = android::sp<ConfigResult>::make();
    result->appName = textOf(ind.app_name);
    if (ind.result == UMO_ERR_NONE_V01) {
        result->success = 1;
        readPreferences(ind.preferences, result->carriers, result->preference);
    } else {
        result->error = std::to_string(ind.result);
    }
    mConfigAppPreferenceListener.notify(result);
}

void VekUmoDsd::registerClearAppPreferencesListener(ClearAppPreferencesListener listener) {
    mClearAppPreferencesListener.set(std::move(listener));
}

void VekUmoDsd::releaseClearAppPreferencesListener(const ClearAppPreferencesListener& listener) {
    if (!mClearAppPreferencesListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent clear app preferences listener");
    }
}

void VekUmoDsd::registerGetAppListListener(GetAppListListener listener) {
    mGetAppListListener.set(std::move(listener));
}

void VekUmoDsd::releaseGetAppListListener(const GetAppListListener& listener) {
    if (!mGetAppListListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent get applicatoin list listener");
    }
}

void VekUmoDsd::registerConfigAppPreferenceListener(ConfigAppPreferenceListener listener) {
    mConfigAppPreferenceListener.set(std::move(listener));
}

void VekUmoDsd::releaseConfigAppPreferenceListener(const ConfigAppPreferenceListener& listener) {
    if (!mConfigAppPreferenceListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent config app preferences listener");
    }
}
