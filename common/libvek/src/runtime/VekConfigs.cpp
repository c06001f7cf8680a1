#include "runtime/VekConfigs.h"

#include <cstdlib>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CORE;

constexpr int kDecimal = 10;
constexpr int32_t kMaxPercentage = 100;

enum class Kind { FLAG, PERCENTAGE, NUMBER, NON_NEGATIVE_NUMBER, MASK, TEXT };

struct Setting {
    VekConfigs::VekConfigProperties id;
    const char* key;
    Kind kind;
    const char* fallback;
};

constexpr Setting kSettings[] = {
    {VekConfigs::BATTERY_RANGE_LOW_MEDIUM, "persist.vendor.vek.bat.range.low.med", Kind::PERCENTAGE,
     "30"},
    {VekConfigs::BATTERY_RANGE_MEDIUM_HIGH, "persist.vendor.vek.bat.range.med.high",
     Kind::PERCENTAGE, "60"},
    {VekConfigs::BANDWIDTH_BASED_RAT_SELECTION, "persist.vendor.vek.bwbased.rat.sel", Kind::FLAG,
     "false"},
    {VekConfigs::SENSOR_BASED_RAT_MANAGEMENT, "persist.vendor.vek.snsr.based.rat.mgt", Kind::FLAG,
     "false"},
    {VekConfigs::BATTERY_BASED_RAT_MANAGEMENT, "persist.vendor.vek.bat.based.rat.mgt", Kind::FLAG,
     "false"},
    {VekConfigs::RAT_ACQUISITION_TIMEOUT, "persist.vendor.vek.rat.acq.time.out",
     Kind::NON_NEGATIVE_NUMBER, "30000"},
    {VekConfigs::RAT_ACQUISITION_RETRY_TIMEOUT, "persist.vendor.vek.rat.acq.retry.tout",
     Kind::NON_NEGATIVE_NUMBER, "30000"},
    {VekConfigs::FMC_INIT_TIMEOUT, "persist.vendor.vek.fmc.init.time.out", Kind::NUMBER, "30"},
    {VekConfigs::FMC_COMMUNICATION_TIMEOUT, "persist.vendor.vek.fmc.comm.time.out", Kind::NUMBER,
     "08"},
    {VekConfigs::FMC_RETRY, "persist.vendor.vek.fmc.retry", Kind::FLAG, "false"},
    {VekConfigs::WLAN_CHIP_OEM, "persist.vendor.vek.rat.wlan.chip.oem", Kind::TEXT, "KOV"},
    {VekConfigs::NSRM_BACKGROUND_EVENTS, "persist.vendor.vek.nsrm.bkg.evt", Kind::MASK, "16383"},
};

struct ParsedNumber {
    /// The low 32 bits of the number that the text starts with.
    int32_t value;
    bool isWholeText;
};

ParsedNumber parseNumber(const char* text) {
    char* rest = nullptr;
    const auto value = static_cast<int32_t>(strtol(text, &rest, kDecimal));
    return {value, *rest == '\0'};
}

ParsedNumber readNumber(const char* key, const char* fallback) {
    VekPropertyText text;
    obtainStringProperty(text, key, fallback);
    return parseNumber(text);
}

int32_t readInt(const Setting& setting) {
    int32_t number = 0;
    obtainIntProperty(number, setting.key, setting.fallback);
    return number;
}

void readSetting(const Setting& setting, VekConfigs::VekConfigPropertyStruct::Value& value) {
    switch (setting.kind) {
        case Kind::FLAG:
            obtainBooleanProperty(value.flag, setting.key, setting.fallback);
            break;
        case Kind::PERCENTAGE:
            obtainPercentageProperty(value.number, setting.key, setting.fallback);
            break;
        case Kind::NUMBER:
            value.number = static_cast<uint32_t>(readInt(setting));
            break;
        case Kind::NON_NEGATIVE_NUMBER:
            value.number = static_cast<uint32_t>(std::max(readInt(setting), 0));
            break;
        case Kind::MASK:
            value.mask = static_cast<uint16_t>(readInt(setting));
            break;
        case Kind::TEXT:
            obtainStringProperty(value.text, setting.key, setting.fallback);
            break;
    }
}

}  // namespace

VekConfigs* VekConfigs::getInstance() {
    static VekConfigs instance;
    return &instance;
}

int VekConfigs::getConfigValue(VekConfigPropertyStruct& property) const {
    for (const Setting& setting : kSettings) {
        if (setting.id == property.id) {
            readSetting(setting, property.value);
            return VEK_RET_OK;
        }
    }
    VEK_LOGE("Undefined configuration property given to VekConfigs. %d", property.id);
    return VEK_RET_INVALID_DATA;
}

int VekConfigs::setConfigValue(VekConfigProperties id, const char* /*value*/) const {
    VEK_LOGE("Configuration property %d can't be set", id);
    return VEK_RET_ERROR;
}

bool obtainBooleanProperty(bool& destination, const char* key, const char* fallback) {
    VekPropertyText text;
    obtainStringProperty(text, key, fallback);
    destination = textOf(text) == "TRUE" || textOf(text) == "true";
    return true;
}

bool obtainIntProperty(int32_t& destination, const char* key, const char* fallback) {
    ParsedNumber number = readNumber(key, fallback);
    if (!number.isWholeText) {
        VEK_LOGI("Invalid property int value of '%s'. Changed from '%d' to '%s'", key, number.value,
                 fallback);
        number = parseNumber(fallback);
    }
    destination = number.value;
    return true;
}

bool obtainPercentageProperty(uint32_t& destination, const char* key, const char* fallback) {
    ParsedNumber number = readNumber(key, fallback);
    if (!number.isWholeText || !isBetween(number.value, 0, kMaxPercentage)) {
        VEK_LOGI("Invalid percentage value of '%s'. Changed from '%d' to '%s'", key, number.value,
                 fallback);
        number = parseNumber(fallback);
    }
    destination = static_cast<uint32_t>(number.value);
    return true;
}

bool obtainStringProperty(VekPropertyText& destination, const char* key, const char* fallback) {
    if (!fetchPropertyValue(key, destination, fallback)) {
        VEK_LOGI("Invalid system property value of '%s'. Changed to default of '%s'", key,
                 fallback);
        copyText(destination, fallback);
    }
    return true;
}

bool fetchPropertyValue(const char* key, VekPropertyText& destination, const char* fallback) {
    const int length = property_get(key, destination, fallback);
    if (!isBetween(length, 0, PROPERTY_VALUE_MAX - 1)) {
        return false;
    }
    destination[length] = '\0';
    VEK_LOGI("Property '%s' has value '%s'", key, destination);
    return true;
}
