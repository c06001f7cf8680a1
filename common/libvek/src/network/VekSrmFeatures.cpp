// The user's choices for WLAN quality evaluation and IWLAN, kept in properties across restarts.
#include <cstdlib>

#include "android/Properties.h"
#include "network/VekMessageRecords.h"
#include "network/VekSrm.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

constexpr char kWqeProperty[] = "persist.vendor.vekd.wqe";
constexpr char kIwlanProperty[] = "persist.vendor.vekd.iwlan";
constexpr char kNotChosenText[] = "65535";

/// Answers with the result for the response.
int32_t storeChoice(const char* property, uint32_t choice) {
    const bool isStored = (choice == VEK_FEATURE_OFF || choice == VEK_FEATURE_ON) &&
                          property_set(property, std::to_string(choice).c_str()) == 0;
    return isStored ? VekFeaturePrefResponse::kAccepted : VekFeaturePrefResponse::kRefused;
}

bool isChosenOn(const char* property) {
    // A read that fails must not pass for "not chosen", or the user's choice would be overwritten.
    char choice[PROPERTY_VALUE_MAX] = {};
    property_get(property, choice, kNotChosenText);
    switch (atoi(choice)) {
        case VEK_FEATURE_ON:
            return true;
        case VEK_FEATURE_OFF:
            return false;
        case VEK_FEATURE_NOT_CHOSEN:
            storeChoice(property, VEK_FEATURE_OFF);
            return false;
        default:
            VEK_LOGE("SRM getFeatureStatus: unknown feature status.");
            return false;
    }
}

}  // namespace

bool VekSrm::getFeatureStatus(const VekFeatureInfoType* info) const {
    if (info == nullptr) {
        return false;
    }
    switch (info->feature) {
        case VEK_FEATURE_IWLAN:
            return isChosenOn(kIwlanProperty);
        case VEK_FEATURE_WQE:
            return hasUserEnabledWqe();
        default:
            VEK_LOGE("SRM getFeatureStatus: unknown feature.");
            return false;
    }
}

bool VekSrm::hasUserEnabledWqe() const {
    return wqeAllowed && isChosenOn(kWqeProperty);
}

void VekSrm::setFeatureStatus(const VekFeatureInfoType* info) {
    if (info == nullptr) {
        return;
    }
    VekFeaturePrefResponse response = {info->feature, info->status,
                                       VekFeaturePrefResponse::kRefused};
    if (info->feature == VEK_FEATURE_IWLAN) {
        response.result = storeChoice(kIwlanProperty, info->status);
    } else if (info->feature == VEK_FEATURE_WQE && wqeAllowed) {
        response.result = storeChoice(kWqeProperty, info->status);
        announceWqeStatus();
    } else if (info->feature == VEK_FEATURE_WQE) {
        response = {VEK_FEATURE_WQE, VEK_FEATURE_OFF, VekFeaturePrefResponse::kAccepted};
    }
    VekCom::sendUnsolicitedMsgServer(RESP_SET_FEATURE_PREF, &response);
}

void VekSrm::announceWqeStatus() {
    VekFeatureInfoType status = {VEK_FEATURE_UNNAMED, VEK_SRM_FEATURE_STATUS_INACTIVE};
    if (hasUserEnabledWqe()) {
        VEK_LOGD("dispatching VEK_SRM_FEATURE_STATUS_ACTIVE to clients");
        status.status = VEK_SRM_FEATURE_STATUS_ACTIVE;
    } else {
        dispatchEvent(SRM_WQE_INACTIVE_EVENT, nullptr);
        VEK_LOGD("dispatching VEK_SRM_FEATURE_STATUS_INACTIVE to clients");
    }
    dispatchEvent(SRM_FEATURE_STATUS_EVENT, &status);
}
