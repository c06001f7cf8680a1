#include <gtest/gtest.h>

#include <cstring>

#include "android/StandIn.h"
#include "runtime/VekConfigs.h"
#include "runtime/VekTypes.h"
#include "support/LogRecorder.h"

namespace {

using Id = VekConfigs::VekConfigProperties;

/// The value of a setting as text, read through the member that its id fills.
std::string valueOf(int id) {
    VekConfigs::VekConfigPropertyStruct property{static_cast<Id>(id), {}};
    memset(&property.value, '?', sizeof property.value);
    EXPECT_EQ(VekConfigs::getInstance()->getConfigValue(property), VEK_RET_OK);
    switch (id) {
        case 2:
        case 3:
        case 4:
        case 10:
            return property.value.flag ? "yes" : "no";
        case 11:
            return property.value.text;
        case 13:
            return std::to_string(property.value.mask);
        default:
            return std::to_string(property.value.number);
    }
}

std::string valueWhenSet(int id, const std::string& key, const char* text) {
    const std::string fullKey = "persist.vendor.vek." + key;
    property_set(fullKey.c_str(), text);
    const std::string value = valueOf(id);
    property_set(fullKey.c_str(), "");
    return value;
}

const struct {
    int id;
    const char* key;
    const char* unset;
    const char* text;
    const char* value;
} kSettings[] = {
    {0, "bat.range.low.med", "30", "100", "100"},
    {1, "bat.range.med.high", "60", "0", "0"},
    {2, "bwbased.rat.sel", "no", "true", "yes"},
    {3, "snsr.based.rat.mgt", "no", "TRUE", "yes"},
    {4, "bat.based.rat.mgt", "no", "true", "yes"},
    {5, "rat.acq.time.out", "30000", "-20", "0"},
    {6, "rat.acq.retry.tout", "30000", "-1", "0"},
    {8, "fmc.init.time.out", "30", "-1", "4294967295"},
    {9, "fmc.comm.time.out", "8", "4294967306", "10"},
    {10, "fmc.retry", "no", "true", "yes"},
    {11, "rat.wlan.chip.oem", "KOV", "X", "X"},
    {13, "nsrm.bkg.evt", "16383", "70000", "4464"},
};

TEST(VekConfigsTest, EachSettingHasItsKeyItsDefaultAndItsWidth) {
    for (const auto& setting : kSettings) {
        EXPECT_EQ(valueOf(setting.id), setting.unset) << setting.key;
        EXPECT_EQ(valueWhenSet(setting.id, setting.key, setting.text), setting.value)
            << setting.key;
    }
}

TEST(VekConfigsTest, AnInvalidValueGivesWayToTheDefault) {
    LogRecorder log;
    EXPECT_EQ(valueWhenSet(2, "bwbased.rat.sel", "True"), "no");
    EXPECT_EQ(valueWhenSet(5, "rat.acq.time.out", "12abc"), "30000");
    EXPECT_TRUE(
        log.contains("Invalid property int value of 'persist.vendor.vek.rat.acq.time.out'. "
                     "Changed from '12' to '30000'"));
    for (const char* text : {"101", "-1", "50%"}) {
        EXPECT_EQ(valueWhenSet(0, "bat.range.low.med", text), "30") << text;
    }
    EXPECT_EQ(log.count("Invalid percentage value of"), 3U);
}

TEST(VekConfigsTest, AnUnreadablePropertyGivesWayToTheDefault) {
    LogRecorder log;
    standin::setFailing(standin::AndroidCall::PROPERTY_GET, true);
    for (const auto& setting : kSettings) {
        EXPECT_EQ(valueWhenSet(setting.id, setting.key, setting.text), setting.unset)
            << setting.key;
    }
    standin::setFailing(standin::AndroidCall::PROPERTY_GET, false);
    EXPECT_EQ(log.count("Invalid system property value of"), std::size(kSettings));
}

TEST(VekConfigsTest, RefusesAnUndefinedIdAndEveryChange) {
    for (const int id : {-1, 7, 12, 14}) {
        VekConfigs::VekConfigPropertyStruct property{static_cast<Id>(id), {.number = 77}};
        EXPECT_EQ(VekConfigs::getInstance()->getConfigValue(property), VEK_RET_INVALID_DATA) << id;
        EXPECT_EQ(property.value.number, 77U);
    }
    EXPECT_EQ(VekConfigs::getInstance()->setConfigValue(VekConfigs::FMC_RETRY, "true"),
              VEK_RET_ERROR);
    EXPECT_EQ(valueOf(VekConfigs::FMC_RETRY), "no");
}

}  // namespace
