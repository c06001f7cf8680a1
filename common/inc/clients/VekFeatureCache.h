#pragma once

#include <cstdint>

enum JivFeatureNameType : uint32_t { JIV_FEATURE_WQE = 1, JIV_FEATURE_IWLAN = 2 };
enum JivFeatureStatusType : uint32_t { JIV_FEATURE_INACTIVE = 1, JIV_FEATURE_ACTIVE = 2 };
enum JivIwlanUserPrefType : uint32_t { JIV_IWLAN_PREF_UNSET = 0 };

/// CAS_FEATURE_STATUS_INFO
struct CasFeatureInfoType {
    JivFeatureNameType feature = {};
    JivFeatureStatusType status = {};
};

struct CasIwlanUserPrefType {
    JivIwlanUserPrefType preference = {};
};

/// The feature settings that clients can see, in memory only: the status of WLAN quality
/// evaluation and the user's IWLAN preference. Any number is stored as given. Main thread only.
class VekFeatureCache {
public:
    VekFeatureCache();
    ~VekFeatureCache();

    /// False, with `status` inactive, for any feature but JIV_FEATURE_WQE.
    bool getFeatureStatus(JivFeatureNameType feature, JivFeatureStatusType& status) const;
    bool getIwlanUserPref(JivIwlanUserPrefType& preference) const;

    /// Both answer whether anything changed.
    bool setFeatureStatus(JivFeatureNameType feature, JivFeatureStatusType status);
    bool setIwlanUserPref(JivIwlanUserPrefType preference);

    /// Leaves `record` as it is for any feature but JIV_FEATURE_WQE. Always true.
    bool genFeatureStatusStruct(JivFeatureNameType feature, CasFeatureInfoType& record) const;
    bool genIwlanUserPrefStruct(CasIwlanUserPrefType& record) const;

    void log() const;

private:
    static constexpr JivFeatureNameType kFeature = JIV_FEATURE_WQE;

    JivFeatureStatusType mWqeStatus = JIV_FEATURE_INACTIVE;
    JivIwlanUserPrefType mIwlanPreference = JIV_IWLAN_PREF_UNSET;
};
