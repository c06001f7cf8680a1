// The modem's results, which drive the event in progress from step to step.
#include "runtime/VekMsg.h"
#include "services/dds/SubManagerEvents.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

void SubManagerImpl::processClearAppPreferences(bool succeeded) {
    auto* set = current<SetAppPreferencesEvent>();
    auto* restore = current<RestoreAppPreferencesEvent>();
    const bool setWaits = set != nullptr && !set->configurationSent;
    const bool restoreWaits = restore != nullptr && !restore->configurationSent;
    const bool clearWaits = current<ClearAppPreferencesEvent>() != nullptr;

    if (!succeeded) {
        // A Set is left to its timer.
        VEK_LOGE("Error: clearAppPreferences failed!");
        if (restoreWaits || clearWaits) {
            eventComplete();
        }
    } else if (mCurrent == nullptr) {
        VEK_LOGE("Error: processClearAppPreferences comes without Event.");
    } else if (setWaits) {
        configure(*set);
    } else if (restoreWaits) {
        configure(*restore);
    } else if (clearWaits) {
        eventComplete();
    } else {
        VEK_LOGE(
            "Error: unsolicited clearAppPrefernces, something went wrong. Current processing "
            "event is %d",
            mCurrent->getVal());
    }
}

void SubManagerImpl::configure(SetAppPreferencesEvent& event) {
    for (const auto& [name, app] : event.preferences.apps) {
        if (!mUmo.configAppPreference(name, app)) {
            VEK_LOGD("configAppPreference failed for appName %s", name.c_str());
            stopTimer();
            notifySetAppPreferences(event, StatusCode::FAILED,
                                    "Set preference failed for appName " + name);
            auto restore = std::make_unique<RestoreAppPreferencesEvent>();
            restore->preferences.copyFrom(mRestoreCopy);
            eventCompleteAndStartRestore(std::move(restore));
            return;
        }
        VEK_LOGD("configureAppPrefence succeeded for appName %s", name.c_str());
    }
    event.configurationSent = true;
}

void SubManagerImpl::configure(RestoreAppPreferencesEvent& event) {
    for (const auto& [name, app] : event.preferences.apps) {
        if (!mUmo.configAppPreference(name, app)) {
            VEK_LOGD("RestoreEvent: configAppPreference failed for appName %s.", name.c_str());
            eventComplete();
            return;
        }
        VEK_LOGD("RestoreEvent: configureAppPrefence succeeded for appName %s", name.c_str());
    }
    event.configurationSent = true;
    if (event.preferences.apps.empty()) {
        eventComplete();
    }
}

void SubManagerImpl::processConfigAppPreference(const sp<ConfigResult>& result) {
    auto* set = current<SetAppPreferencesEvent>();
    auto* restore = current<RestoreAppPreferencesEvent>();
    if (mCurrent == nullptr) {
        VEK_LOGE("Error: processConfigAppPreference comes without Event.");
    } else if (set != nullptr && set->configurationSent) {
        countResult(*set, *result);
    } else if (restore != nullptr && restore->configurationSent) {
        countResult(*restore, *result);
    } else {
        VEK_LOGE("Error: unsolicited processConfigAppPreferenceCurrent processing event is %d",
                 mCurrent->getVal());
    }
}

void SubManagerImpl::countResult(SetAppPreferencesEvent& event, const ConfigResult& result) {
    if (!result.success) {
        endSet(event, StatusCode::FAILED,
               "Config appname" + result.appName + "failed: reason" + result.error);
        return;
    }
    event.preferences.ackPreference(result.appName);
    if (event.preferences.isFullyAcked()) {
        endSet(event, StatusCode::OK, {});
    }
}

void SubManagerImpl::countResult(RestoreAppPreferencesEvent& event, const ConfigResult& result) {
    if (!result.success) {
        VEK_LOGE(
            "Error: config app preference failed on restoreEvent.Previous configured preference "
            "cannot apply again.Modem need to check");
        eventComplete();
        return;
    }
    event.preferences.ackPreference(result.appName);
    if (event.preferences.isFullyAcked()) {
        VEK_LOGD("AppPreferences successfully restored");
        eventComplete();
    }
}

void SubManagerImpl::processGetAppList(const sp<AppList>& list) {
    if (mCurrent == nullptr) {
        VEK_LOGE("Error: processGetAppList comes without Event.");
        return;
    }
    auto* get = current<GetAppPreferencesEvent>();
    if (get == nullptr) {
        VEK_LOGE("Error: unsolicited processGetAppList. Current processing event is %d",
                 mCurrent->getVal());
        return;
    }
    get->preferences.addAppNames(list->appNames);
    if (++get->preferences.fragmentCount < list->fragmentCount) {
        return;
    }
    VEK_LOGD("All piece of application list fragments received");
    if (!readPreferences(get->preferences)) {
        endGet(*get, StatusCode::FAILED);
        return;
    }
    mRestoreCopy.copyFrom(get->preferences);
    endGet(*get, StatusCode::OK);
}

bool SubManagerImpl::readPreferences(AppPreferences& preferences) {
    for (const std::string& name : preferences.getAppNames()) {
        AppPreference app;
        if (!mUmo.getAppPreference(name, app)) {
            VEK_LOGD("getAppPreference failed for appName %s", name.c_str());
            return false;
        }
        preferences.apps[name] = std::move(app);
    }
    return true;
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
