#include "clients/VekFeatureCache.h"

#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

}  // namespace

VekFeatureCache::VekFeatureCache() {
    VEK_LOGD("VekFeatureCache ctor");
}

VekFeatureCache::~VekFeatureCache() {
    VEK_LOGD("VekFeatureCache dtor");
}

bool VekFeatureCache::getFeatureStatus(JivFeatureNameType feature,
                                       JivFeatureStatusType& status) const {
    if (feature != kFeature) {
        VEK_LOGW("Unknown feature in VekFeatureCache::getFeatureStatus");
        status = JIV_FEATURE_INACTIVE;
        return false;
    }
    status = mWqeStatus;
    VEK_LOGD("wqe status = %d", toInt(status));
    return true;
}

bool VekFeatureCache::getIwlanUserPref(JivIwlanUserPrefType& preference) const {
    preference = mIwlanPreference;
    return true;
}

bool VekFeatureCache::setFeatureStatus(JivFeatureNameType feature, JivFeatureStatusType status) {
    if (feature != kFeature) {
        return false;
    }
    if (status == mWqeStatus) {
        VEK_LOGW("Status is unchanged. Not updating");
        return false;
    }
    mWqeStatus = status;
    return true;
}

bool VekFeatureCache::setIwlanUserPref(JivIwlanUserPrefType preference) {
    if (preference == mIwlanPreference) {
        VEK_LOGW("Iwlan pref is unchanged. Not updating");
        return false;
    }
    mIwlanPreference = preference;
    return true;
}

bool VekFeatureCache::genFeatureStatusStruct(JivFeatureNameType feature,
                                             CasFeatureInfoType& record) const {
    if (feature == kFeature) {
        record = {kFeature, mWqeStatus};
        VEK_LOGD("Generated wqe struct with status = %d", toInt(record.status));
    }
    return true;
}

bool VekFeatureCache::genIwlanUserPrefStruct(CasIwlanUserPrefType& record) const {
    record = {mIwlanPreference};
    return true;
}

void VekFeatureCache::log() const {
    VEK_LOGD("Wqe activation status: %d", toInt(mWqeStatus));
    VEK_LOGD("ePDG preference: %d", toInt(mIwlanPreference));
}
