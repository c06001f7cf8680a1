/*
 * Turns the outcome of an RCS request into a call on the client's HIDL callback. Without a
 * callback a wrapper only logs and returns; otherwise it reports success or failure, and logs
 * whether the call got through. Settings pass through the manager's conversion first, so
 * getRcsManagerObject() has to be called before a non-null payload arrives.
 */
#include "services/rcs/ListenerWrappers.h"

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "services/rcs/RcsConfigManager.h"

using hal::rcs1_0::RequestStatus;
using hal::rcs1_1::SettingsData;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

void SetConfigListenerWrapper::setConfigCb(bool ok) const {
    if (mListener == nullptr) {
        VEK_LOGD("mListener is null");
        return;
    }
    VEK_LOGD("RcsConfig Call to setConfig callback %x",
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
    if (ok) {
        // The client's process may have ended since its request. isOk() is then false, which is
        // logged and not retried.
        const bool delivered = mListener->setConfigResponse(RequestStatus::OK).isOk();
        VEK_LOGD("RcsConfig Call to setConfigResponse with OK resulted in %s",
                 outcomeText(delivered));
    } else {
        const bool delivered = mListener->setConfigResponse(RequestStatus::FAIL).isOk();
        VEK_LOGD("RcsConfig Call to setConfigResponse with FAIL resulted in %s",
                 outcomeText(delivered));
    }
}

void GetConfigListenerWrapper::getRcsSettingsCb(int msgId, void* response) const {
    const auto& listener = mGetRcsSettingsListener;
    if (listener == nullptr) {
        VEK_LOGD("mGetRcsSettingsListener is null");
        return;
    }
    SettingsData data;
    // The null test must come first, as a failed request has nothing to convert. A payload that
    // cannot be converted also ends in FAIL, so the client gets an answer either way.
    if (response != nullptr &&
        mManager->convertResponseToHidlStruct(msgId, response, &data, false)) {
        const bool delivered = listener->getSettingsResponse(RequestStatus::OK, data).isOk();
        VEK_LOGD("Sent response for getSettingsValue success resulted in %s",
                 outcomeText(delivered));
    } else {
        const bool delivered = listener->getSettingsResponse(RequestStatus::FAIL, {}).isOk();
        VEK_LOGD("Sent response for getSettingsValue failure resulted in %s",
                 outcomeText(delivered));
    }
}

// Serves both a change of settings and a refused registration.
void GetUpdatedSettingsListenerWrapper::getUpdatedSettingsCb(int settingsId,
                                                             void* indication) const {
    const auto& listener = mGetUpdatedSettingsListener;
    if (listener == nullptr) {
        VEK_LOGD("mGetUpdatedSettingsListener is null");
        return;
    }
    VEK_LOGD("Sending response via getUpdatedSettingsCb");
    SettingsData data;
    if (indication != nullptr &&
        mManager->convertResponseToHidlStruct(settingsId, indication, &data, true)) {
        const bool delivered = listener->onSettingsChanged(data).isOk();
        VEK_LOGD(
            "Sent response for registerForSettingsChange success, callback register resulted in %s",
            outcomeText(delivered));
    } else {
        // This callback takes no status, so a failure can only be shown by empty settings.
        const bool delivered = listener->onSettingsChanged({}).isOk();
        VEK_LOGD(
            "Sent response for registerForSettingsChange fail, callback register resulted in %s",
            outcomeText(delivered));
    }
}
