// What the other rooms ask of the modem through VekUmo.
#include "UmoFixture.h"
#include "modem/VekUmoDms.h"
#include "modem/VekUmoDpm.h"
#include "sim/wlan/WlanDaemon.h"
#include "wlan/VekSupplicantWrapper.h"

using sim::message;
using sim::ModemFault;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using FacadesTest = UmoFixture;

const auto kUnbind = isRequest(0xAF, {255, 0, 0, 0});

auto isLatencyRequest(const sim::Bytes& bytes) {
    return isRequest(0xE1, bytes, 10000);
}

TEST_F(FacadesTest, LatencyLevelsGoOutBetweenABindAndAnUnbindAndThePriorityAlone) {
    boot();
    umo.setDataLowLatencyLevel(2, 3, 4, true);
    EXPECT_THAT(modem.wds.requests.takeAll(),
                ElementsAre(isRequest(0xAF, {2, 0, 0, 0}),
                            isLatencyRequest(message(
                                20, {{0, {1}}, {4, {3}}, {8, {1}}, {12, {4}}, {18, {1, 1}}})),
                            kUnbind));

    umo.setDataLowLatencyPriorityData(true);
    EXPECT_THAT(modem.wds.requests.takeAll(),
                ElementsAre(isLatencyRequest(message(20, {{16, {1, 1}}}))));

    umo.resetDataLowLatencyLevelAndPriorityData(1, 2, 1, true, false);
    EXPECT_THAT(modem.wds.requests.takeAll(),
                ElementsAre(isRequest(0xAF, {1, 0, 0, 0}),
                            isLatencyRequest(message(
                                20, {{0, {1}}, {4, {2}}, {8, {1}}, {12, {1}}, {16, {1, 1, 1, 0}}})),
                            kUnbind));

    EXPECT_EQ(modem.wds.latencyOf(2), (sim::WdsService::Latency{3, 4, true}));
    EXPECT_EQ(modem.wds.latencyOf(1), (sim::WdsService::Latency{2, 1, false}));
}

TEST_F(FacadesTest, ALatencySequenceRunsToItsEndWhateverFails) {
    boot();
    for (const ModemFault fault : {ModemFault::ERROR_RETURN, ModemFault::FAILING_RESULT}) {
        log.clear();
        modem.wds.fail(sim::ModemService::kAnyMessage, fault);
        umo.setDataLowLatencyLevel(1, 2, 2, false);
        EXPECT_THAT(modem.wds.requests.takeAll(), ElementsAre(testing::_, testing::_, kUnbind));
        EXPECT_TRUE(log.contains("Failed to set level"));
        EXPECT_FALSE(log.contains("Bound to subscription"));
    }
}

TEST_F(FacadesTest, AnExchangeSaysWhetherItWentUnsentOrWasRefused) {
    boot();
    AppPreference preference;
    const struct {
        sim::ModemService& service;
        uint32_t messageId;
        std::function<void()> ask;
        const char* unsent;
        const char* refused;
    } cases[] = {
        {modem.dpm, 0x22,
         [this] {
             const VekUmoDpm dpm(vek.getCom());
             settle();
         },
         "Error getting supported capabilities with err: -2",
         "Querying capabilities failed with result: 1, err: 0x3"},
        {modem.dms, 0x20,
         [this] {
             const VekUmoDms dms(vek.getCom());
             settle();
         },
         "Error getting supported capabilities with err: -2",
         "Querying device capabilities failed with result: 1, err: 0x3"},
        {modem.wds, 0xE1, [this] { umo.setDataLowLatencyPriorityData(true); },
         "Error setting low latency mode err: -2", "Unable to set low latency mode: 1, err: 0x3"},
        {modem.dsd, 0x5E, [this] { EXPECT_FALSE(umo.getAppList()); },
         "Sending of dsd get application listfailed retVal -2",
         "Sending of dsd get application list failed: result 1 error 3"},
        {modem.dsd, 0x5B, [&] { EXPECT_FALSE(umo.getAppPreference("maps", preference)); },
         "Sending of dsd get app preferencefailed retVal -2",
         "Sending of dsd get app preference for mapsfailed: result 1 error 3"},
        {modem.imsa, 0x20, [this] { umo.reportImsRegistrationState(); },
         "Sending of imsa get registration statusfailed retVal -2",
         "Sending of imsa get registration statusfailed: result 1 error 3"},
    };
    for (const auto& [service, messageId, ask, unsent, refused] : cases) {
        const std::pair<ModemFault, const char*> faults[] = {
            {ModemFault::ERROR_RETURN, unsent},
            {ModemFault::FAILING_RESULT, refused},
        };
        for (const auto& [fault, text] : faults) {
            service.fail(messageId, fault);
            log.clear();
            ask();
            EXPECT_TRUE(log.contains(text)) << text;
            EXPECT_NE(log.contains(unsent), log.contains(refused)) << text;
        }
        service.heal();
    }
}

TEST_F(FacadesTest, NothingIsSentOrKeptForLaterWhileThereIsNoClient) {
    const auto askForEverything = [this] {
        AppPreference preference;
        umo.setDataLowLatencyLevel(1, 2, 2, false);
        umo.setDataLowLatencyPriorityData(true);
        umo.resetDataLowLatencyLevelAndPriorityData(1, 1, 1, false, false);
        umo.reportImsRegistrationState();
        EXPECT_FALSE(umo.setLoActivity(DSD_WWAN_ACTIVE));
        EXPECT_FALSE(umo.setDynamicDDSSwitch(true));
        EXPECT_FALSE(umo.clearAppPreferences());
        EXPECT_FALSE(umo.getAppList());
        EXPECT_FALSE(umo.getAppPreference("maps", preference));
        EXPECT_FALSE(umo.configAppPreference("maps", preference));
    };
    askForEverything();
    umo.init();
    askForEverything();
    EXPECT_EQ(log.count("VekUmoWds: WDS service is not up"), 3U);
    EXPECT_EQ(log.count("VekUmoImsa: IMSA service is not up"), 2U);

    modem.start();
    settle();
    EXPECT_THAT(modem.wds.requests.takeAll(), IsEmpty());
}

TEST_F(FacadesTest, WwanActivityCountsAsSetOnlyWhenTheModemSaysSo) {
    boot();
    EXPECT_TRUE(umo.setLoActivity(DSD_WWAN_ACTIVE));
    EXPECT_THAT(modem.dsd.requests.takeAll(), ElementsAre(isRequest(0x49, {1, 0, 0, 0})));

    const struct {
        ModemFault fault;
        uint32_t error;
        const char* line;
    } cases[] = {
        {ModemFault::ERROR_RETURN, 57, "Failed to send wwan activity req, rc -2"},
        {ModemFault::FAILING_RESULT, 57, "Modem does not support wwan activity req"},
        {ModemFault::FAILING_RESULT, 3, "result 1 error 3"},
    };
    for (const auto& [fault, error, line] : cases) {
        modem.dsd.fail(0x49, fault, umo_error_type_v01(error));
        EXPECT_FALSE(umo.setLoActivity(DSD_WWAN_INACTIVE));
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(FacadesTest, TheDynamicSwitchNeedsBothItsRequestsAndSkipsTheSecondWhenTheFirstFails) {
    const auto theSwitch = isRequest(0x58, {1, 0, 0, 0});
    const auto theRegistration = isRequest(0x38, message(32, {{16, {1, 1}}}));
    boot();
    EXPECT_TRUE(umo.setDynamicDDSSwitch(true));
    EXPECT_THAT(modem.dsd.requests.takeAll(), ElementsAre(theSwitch, theRegistration));

    modem.dsd.fail(0x38, ModemFault::FAILING_RESULT);
    EXPECT_FALSE(umo.setDynamicDDSSwitch(true));
    EXPECT_THAT(modem.dsd.requests.takeAll(), ElementsAre(theSwitch, theRegistration));

    modem.dsd.fail(0x58, ModemFault::FAILING_RESULT);
    EXPECT_FALSE(umo.setDynamicDDSSwitch(true));
    EXPECT_THAT(modem.dsd.requests.takeAll(), ElementsAre(theSwitch));
}

TEST_F(FacadesTest, ARawRequestToWdsIsRefusedThroughTheListenerThatIsHeld) {
    boot();
    std::vector<std::string> heard;
    const auto listenerNamed = [&](const char* name) {
        return listener<android::sp<UmoResponse>>([&, name](const auto& response) {
            EXPECT_EQ(toInt(response->status), 1);
            EXPECT_EQ(response->text, "service type not implemented for umo agent");
            EXPECT_EQ(response->cookie, &heard);
            heard.emplace_back(name);
        });
    };
    const auto send = [&](VekUmo::vek_umo_enum_type service) {
        sim::Bytes payload = {1};
        umo.sendRequest(service, 0xE1, payload, SUBSCRIPTION_DEFAULT, 0xFFFF, "", &heard);
    };
    const UmoResponseListener first = listenerNamed("first");
    const UmoResponseListener second = listenerNamed("second");

    umo.registerRespListener(VekUmo::VEK_UMO_WDS, first);
    umo.registerRespListener(VekUmo::VEK_UMO_WDS, second);
    umo.releaseRespListener(VekUmo::VEK_UMO_WDS, first);
    send(VekUmo::VEK_UMO_WDS);
    umo.releaseRespListener(VekUmo::VEK_UMO_WDS, second);
    send(VekUmo::VEK_UMO_WDS);
    // Without the measurement library there is no DPM client.
    umo.registerRespListener(VekUmo::VEK_UMO_DPM, first);
    send(VekUmo::VEK_UMO_DPM);

    EXPECT_THAT(heard, ElementsAre("second"));
    EXPECT_EQ(log.count("Error: try to releasedifferent response listener"), 1U);
    EXPECT_THAT(modem.wds.requests.takeAll(), IsEmpty());
}

TEST_F(FacadesTest, TheSupplicantIsConnectedFromWlanConnectedUntilWlanDisconnected) {
    const sim::WpaRoot root;
    const sim::Supplicant supplicant(root);
    // The wrapper would follow the same event by itself.
    vek.getSrm().deregEventCallback(SRM_WLAN_STATE_CHANGE_EVENT,
                                    VekSupplicantWrapper::SrmEventHandler);
    vek.getSrm().updateWlanInfo({.type = rat_wlan,
                                 .state = state_connected,
                                 .bssid = "02:00:00:00:00:01",
                                 .iface = "wlan0"});
    umo.init();

    const std::pair<vek_network_state_enum_type, size_t> steps[] = {
        {state_connecting, 0},    {state_connected, 1},    {state_suspended, 1},
        {state_disconnecting, 1}, {state_disconnected, 0},
    };
    for (const auto& [state, monitors] : steps) {
        const VekSrmNetStatusEventData status = {.state = state};
        vek.getSrm().dispatchEvent(SRM_WLAN_STATE_CHANGE_EVENT, &status);
        EXPECT_TRUE(sim::waitUntil([&, n = monitors] { return supplicant.monitorCount() == n; }))
            << state;
    }
}

}  // namespace
