// The daemon's tunable settings, which live in system properties. Any thread.
#pragma once

#include <cstdint>

#include "android/Properties.h"

using VekPropertyText = char[PROPERTY_VALUE_MAX];

class VekConfigs {
public:
    /// Each names the member of the value that it fills.
    enum VekConfigProperties : int32_t {
        BATTERY_RANGE_LOW_MEDIUM = 0,       ///< number, a percentage
        BATTERY_RANGE_MEDIUM_HIGH = 1,      ///< number, a percentage
        BANDWIDTH_BASED_RAT_SELECTION = 2,  ///< flag
        SENSOR_BASED_RAT_MANAGEMENT = 3,    ///< flag
        BATTERY_BASED_RAT_MANAGEMENT = 4,   ///< flag
        RAT_ACQUISITION_TIMEOUT = 5,        ///< number
        RAT_ACQUISITION_RETRY_TIMEOUT = 6,  ///< number
        FMC_INIT_TIMEOUT = 8,               ///< number
        FMC_COMMUNICATION_TIMEOUT = 9,      ///< number
        FMC_RETRY = 10,                     ///< flag
        WLAN_CHIP_OEM = 11,                 ///< text
        NSRM_BACKGROUND_EVENTS = 13,        ///< mask
    };

    struct VekConfigPropertyStruct {
        VekConfigProperties id;
        union Value {
            uint32_t number;
            bool flag;
            uint16_t mask;
            VekPropertyText text;
        } value;
    };

    static VekConfigs* getInstance();

    VekConfigs(const VekConfigs&) = delete;
    VekConfigs& operator=(const VekConfigs&) = delete;

    /// Fills in the value of `property.id`, or its default when the value is not valid.
    /// Returns VEK_RET_OK, or VEK_RET_INVALID_DATA for an id that names no setting.
    int getConfigValue(VekConfigPropertyStruct& property) const;

    /// No setting can be changed this way: always VEK_RET_ERROR.
    int setConfigValue(VekConfigProperties id, const char* value) const;

private:
    VekConfigs() = default;
};

/// Each reader logs what it cannot use and takes `fallback` in its place. Always true.
bool obtainBooleanProperty(bool& destination, const char* key, const char* fallback);
bool obtainIntProperty(int32_t& destination, const char* key, const char* fallback);
bool obtainPercentageProperty(uint32_t& destination, const char* key, const char* fallback);
bool obtainStringProperty(VekPropertyText& destination, const char* key, const char* fallback);

/// The text of a property, or `fallback` when it is unset; false when it cannot be read.
bool fetchPropertyValue(const char* key, VekPropertyText& destination, const char* fallback);
