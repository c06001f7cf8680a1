#include <gmock/gmock.h>

#include "Vek.h"
#include "android/Properties.h"
#include "android/StandIn.h"
#include "android/WakeLock.h"
#include "runtime/Text.h"
#include "sim/wlan/WlanDaemon.h"
#include "sim/wlan/WlanDriver.h"
#include "support/LogRecorder.h"
#include "wlan/VendorOui.h"

namespace {

using android::sp;
using testing::ElementsAre;

constexpr CallType kVoice = CALL_TYPE_VOICE;
constexpr CallType kVideo = CALL_TYPE_VIDEO;

template <typename Record = ImsCall>
sp<Call> live(const char* id, CallType type, vek_rat_subtype rat = subtype_iwlan) {
    const sp<Call> call = sp<Record>::make();
    call->mId = id;
    call->mCallType = type;
    call->mActive = true;
    call->mRatType = rat;
    return call;
}

sp<Call> ended(const char* id, CallType type, vek_rat_subtype rat = subtype_iwlan) {
    const sp<Call> call = live(id, type, rat);
    call->mActive = false;
    return call;
}

bool isAwake() {
    return standin::heldWakeLocks().contains("vek_wifi_qos_wl");
}

class WifiQosProviderTest : public testing::Test {
protected:
    void boot() {
        property_set("ro.board.platform", "merlin");
        provider.emplace(vek.emplace());
        provider->initialize();
    }

    /// What the driver is asked on this report, such as "+voice -video".
    std::string report(const sp<Call>& call) {
        provider->processCallStatus(call);
        EXPECT_EQ(isAwake(), provider->isVoiceActive());
        std::string asked;
        for (const sim::TosRequest& request : driver.tosRequests.takeAll()) {
            asked += asked.empty() ? "" : " ";
            asked += request.start ? "+" : "-";
            asked += request.category == sim::TosRequest::kVoice ? "voice" : "video";
        }
        return asked;
    }

    LogRecorder log;
    sim::WlanDriver driver;
    std::optional<Vek> vek;
    std::optional<WifiQosProvider> provider;
};

TEST_F(WifiQosProviderTest, TheFirstCallStartsATreatmentAndTheLastOneEndsIt) {
    boot();
    EXPECT_EQ(report(live<Call>("9", kVideo)), "");
    EXPECT_EQ(report(live("8", kVideo, subtype_lte)), "");
    EXPECT_EQ(report(live("1", kVoice)), "+voice");
    EXPECT_TRUE(isAwake());
    EXPECT_EQ(report(live("1", kVoice)), "");
    EXPECT_EQ(report(live("2", kVideo)), "+video");
    EXPECT_EQ(report(live("3", kVideo)), "");
    EXPECT_EQ(report(ended("2", kVideo)), "");
    EXPECT_EQ(report(ended("3", kVideo)), "-video");
    EXPECT_EQ(report(ended("1", kVoice)), "-voice");

    EXPECT_EQ(report(live("1", kVideo)), "+voice +video");
    EXPECT_EQ(report(ended("1", kVideo)), "-video -voice");
}

TEST_F(WifiQosProviderTest, TheVideoTreatmentFollowsUpgradesAndDowngrades) {
    boot();
    EXPECT_EQ(report(live("1", kVoice)), "+voice");
    EXPECT_EQ(report(live("1", kVideo)), "+video");
    EXPECT_EQ(report(live("1", kVideo)), "");
    EXPECT_EQ(report(live("1", kVoice)), "-video");
    EXPECT_EQ(report(live("1", kVideo)), "+video");

    EXPECT_EQ(report(live("2", kVideo)), "");
    EXPECT_EQ(report(live("1", kVoice)), "");
    EXPECT_EQ(report(ended("2", kVoice)), "-video");
}

TEST_F(WifiQosProviderTest, AnActiveCallIsTreatedBeforeTheListTakesItIn) {
    boot();
    log.clear();
    provider->processCallStatus(live("1", kVideo));
    std::vector<std::string> steps;
    for (const LogRecorder::DiagLine& line : log.diagLines()) {
        for (const char* step : {"START CALL", "startCall", "Checking if call", "push["}) {
            if (line.text.find(step) != std::string::npos) {
                steps.push_back(line.text.substr(line.text.find(step)));
            }
        }
    }
    EXPECT_THAT(steps, ElementsAre("START CALL", "startCall eCalltype[0]", "startCall eCalltype[1]",
                                   "Checking if call already exists in list",
                                   "push[1] nCall->mId.c_str()"));
}

TEST_F(WifiQosProviderTest, ACallCountsWhileItIsOnWlanAndAgainWhenItComesBack) {
    boot();
    EXPECT_EQ(report(live("1", kVideo)), "+voice +video");
    EXPECT_EQ(report(live("1", kVideo, subtype_lte)), "-voice -video");
    EXPECT_EQ(report(live("1", kVideo, subtype_lte)), "");
    EXPECT_EQ(report(live("1", kVideo)), "+voice +video");
    EXPECT_EQ(report(live("2", kVoice)), "");
    EXPECT_EQ(report(live("1", kVideo, subtype_lte)), "-video");
    EXPECT_EQ(report(ended("2", kVoice)), "-voice");

    // Only an empty list gives the unconditional stop, so the call that ended on LTE is gone.
    EXPECT_EQ(report(ended("1", kVideo, subtype_lte)), "");
    EXPECT_EQ(report(ended("5", kVoice)), "-voice -video");
}

TEST_F(WifiQosProviderTest, AReportOfNoCallAlwaysEndsBothTreatments) {
    boot();
    EXPECT_EQ(report(nullptr), "-voice -video");
    EXPECT_EQ(report(live("1", kVoice)), "+voice");
    EXPECT_EQ(report(nullptr), "-voice -video");
    EXPECT_EQ(report(live("1", kVoice)), "+voice");
}

TEST_F(WifiQosProviderTest, NamesTheConfiguredInterface) {
    property_set("wifi.interface", "wlan1");
    boot();
    provider->processCallStatus(live("1", kVoice));
    EXPECT_THAT(driver.tosRequests.takeAll(), ElementsAre(sim::TosRequest{3, true, "wlan1"}));
}

TEST_F(WifiQosProviderTest, TheWakeLockNeedsNoDriverAndOutlivesNoProvider) {
    acquire_wake_lock(PARTIAL_WAKE_LOCK, "vek_wifi_qos_wl");
    driver.setUp({.hasNl80211 = false});
    boot();
    EXPECT_TRUE(log.contains("Initialize failed for VekDriverInterface"));
    EXPECT_FALSE(isAwake());

    EXPECT_EQ(report(live("1", kVoice)), "");
    EXPECT_TRUE(isAwake());
    provider.reset();
    EXPECT_FALSE(isAwake());
}

TEST_F(WifiQosProviderTest, GoesThroughTheSupplicantOnAPlainPlatform) {
    const sim::WpaRoot root;
    sim::Supplicant supplicant(root);
    standin::setWpaTimeout(std::chrono::ceil<std::chrono::milliseconds>(sim::kPatience));
    standin::setVendorEnhancedInfo(0);
    boot();
    _Wlan wlan;
    wlan.state = state_connected;
    copyText(wlan.bssid, "02:00:00:00:01:00");
    copyText(wlan.iface, "wlan0");
    vek->getSrm().updateWlanInfo(wlan);

    EXPECT_EQ(report(live("1", kVideo)), "");
    provider->setTosForCallType(CallType{7}, true);
    EXPECT_FALSE(log.contains("Vendor command Failed"));
    supplicant.setAnswer("VENDOR", "FAIL\n");
    EXPECT_EQ(report(live("1", kVoice)), "");
    EXPECT_TRUE(log.contains("Vendor command Failed for supplicant"));

    const auto command = [](const char* hexData) {
        char text[64];
        snprintf(text, sizeof text, "VENDOR 0x%06x 156 %s", kVendorOui, hexData);
        return std::string(text);
    };
    EXPECT_THAT(supplicant.commands.takeAll(),
                ElementsAre(command("050001000300000005000200010000"),
                            command("050001000200000005000200010000"), command("05000200010000"),
                            command("050001000200000005000200000000")));
}

}  // namespace
