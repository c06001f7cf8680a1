// How a DSD client starts, and the way its indications take.
#include "DsdFixture.h"
#include "android/StandIn.h"
#include "support/Stepping.h"

using sim::message;
using sim::ModemFault;

namespace {

constexpr char kWakeLock[] = "vek_dsd_ind_handler_wl";

class DsdClientTest : public DsdFixture {
protected:
    const Sent bindPrimary = {0x27, {1, 0, 0, 0}};
    const Sent registerPrimary = {
        0x38, message(32, {{2, {1, 1}}, {4, {1, 1}}, {8, {1, 1}}, {18, {1, 1}}, {22, {1, 1}}})};
    const Sent wlanOff = {0x34, message(16, {{12, {1, 0}}})};
    const Sent capability = {0x53, {1, 0, 0, 0, 0, 0, 0, 0}};
};

TEST_F(DsdClientTest, OnlyThePrimaryClientRegistersForEverythingAndSendsTheDataSettings) {
    const auto primary = startClient();
    EXPECT_EQ(sent(), (SentList{bindPrimary, registerPrimary, wlanOff, capability}));

    const auto secondary = startClient(nullptr, DSD_SECONDARY_SUBS);
    EXPECT_EQ(sent(), (SentList{{0x27, {2, 0, 0, 0}},
                                {0x38, message(32, {{4, {1, 1}}, {8, {1, 1}}})},
                                capability}));

    primary->svcUp();
    EXPECT_EQ(sent(), SentList());
    EXPECT_EQ(modem.dsd.clientCount(), 2);
}

TEST_F(DsdClientTest, AFailedStepOfTheStartSkipsAllButTheCapability) {
    for (const ModemFault fault : {ModemFault::ERROR_RETURN, ModemFault::FAILING_RESULT}) {
        modem.dsd.fail(0x27, fault);
        startClient();
        EXPECT_EQ(sent(), (SentList{bindPrimary, capability}));
        modem.heal();

        modem.dsd.fail(0x38, fault);
        startClient();
        EXPECT_EQ(sent(), (SentList{bindPrimary, registerPrimary, capability}));
        modem.heal();
    }
}

TEST_F(DsdClientTest, TheDataSettingsSayOnWhenEitherTheWlanOrItsSwitchIs) {
    const struct {
        VekWifiState state;
        VekWifiSwitchState switchState;
        uint8_t on;
    } cases[] = {
        {VEK_WIFI_ENABLING, VEK_WIFI_SWITCH_DISABLED, 1},
        {VEK_WIFI_ENABLED, VEK_WIFI_SWITCH_UNKNOWN, 1},
        {VEK_WIFI_DISABLED, VEK_WIFI_SWITCH_ENABLED, 1},
        {VEK_WIFI_DISABLING, VEK_WIFI_SWITCH_DISABLED, 0},
    };
    for (const auto& [state, switchState, on] : cases) {
        const _Wlan wlan = {.wifiState = state, .wifiSwitchState = switchState};
        vek.getSrm().putResourceInfo(VEK_RESOURCE_WLAN, &wlan);
        startClient();
        EXPECT_EQ(sent().at(2), Sent(0x34, message(16, {{12, {1, on}}}))) << state;
    }
}

TEST_F(DsdClientTest, ShortEmptyAndUnknownIndicationsAreLoggedAndDropped) {
    const auto client = startClient();
    sent();
    const std::pair<uint32_t, const char*> cases[] = {
        {0x39, "Unable to decode start measurement indication"},
        {0x3A, "Unable to decode the Wifi stop measurementindication"},
        {0x3F, "Unable to decode wqe profile indication"},
        {0x41, "Unable to decode NAT keep alive"},
        {0x45, "Unable to decode wqe profile init indication"},
        {0x50, "Unable to decode current dds indication"},
        {0x54, "Unable to decode the Wifi set wlan 5GHz Vacate"},
        {0x59, "Unable to decode the config app preference"},
        {0x5A, "Unable to decode the remove app preference"},
        {0x5E, "Unable to decode the get app list"},
        {0x77, "Unknown message ID 119 received"},
    };
    for (const auto& [messageId, line] : cases) {
        indicate(messageId, {1, 0});
        EXPECT_EQ(log.count(line), 1) << line;
    }
    indicate(0x54, {});
    EXPECT_TRUE(log.contains("ind_buf_len is 0"));
    EXPECT_EQ(sent(), SentList());
}

TEST_F(DsdClientTest, CallbacksRefuseWhatIsMissingOrMeantForAnother) {
    const auto client = startClient();
    const auto other = startClient(nullptr, DSD_SECONDARY_SUBS);
    sent();

    const Bytes vacate = {1, 0, 0, 0};
    VekUmoDsd::umoDsdIndCb(UMO_NO_HANDLE, 0x54, nullptr, 4, client.get());
    VekUmoDsd::umoDsdIndCb(UMO_NO_HANDLE, 0x54, vacate.data(), 4, nullptr);
    EXPECT_EQ(log.count("ind_buf_len is 4"), 2);

    VekUmoDsd::handleDsdInd(client.get(), nullptr);
    for (const VekUmoDsdIndInfo_s& info : {VekUmoDsdIndInfo_s{.buffer = vacate},
                                           {.buffer = vacate, .owner = other.get()},
                                           {.buffer = {}, .owner = client.get()}}) {
        VekUmoDsd::handleDsdInd(client.get(), &info);
    }
    const VekNatKeepAliveResultInfo result = {.result = 0, .subscription = 1};
    VekUmoDsd::srmEventHandler(SRM_NAT_KEEP_ALIVE_RESULT_EVENT, nullptr, client.get());
    VekUmoDsd::srmEventHandler(SRM_NAT_KEEP_ALIVE_RESULT_EVENT, &result, nullptr);
    VekUmoDsd::srmEventHandler(SRM_WLAN_STATE_CHANGE_EVENT, &result, client.get());
    for (const char* line :
         {"handleDsdInd: arg is null", "Callback data is NULL", "umoPtr mismtach",
          "Ind buf is NULL", "Event data is null", "incorrect event:[3]"}) {
        EXPECT_EQ(log.count(line), 1) << line;
    }
    EXPECT_EQ(sent(), SentList());
}

TEST_F(DsdClientTest, AClientNoLongerListensOnceItIsReleasedThoughItsServiceStaysUp) {
    const auto client = startClient();
    client->modemDown();
    EXPECT_FALSE(modem.dsd.isListening());

    settle();
    EXPECT_TRUE(modem.dsd.refreshCountryCode());
    settle();
    EXPECT_EQ(log.count("sending unsolicited message"), 1);
}

TEST_F(DsdClientTest, AnIndicationFromBeforeARestartIsDropped) {
    const auto client = startClient();
    modem.dsd.demandBand();
    standin::awaitUmoCallbacks();
    modem.restart();
    client->modemDown();
    client->svcUp();
    sent();

    settle();
    EXPECT_EQ(log.count("Invalid user handle"), 1);
    EXPECT_EQ(sent(), SentList());

    indicate(0x54, {1, 0, 0, 0});
    EXPECT_EQ(sent(), (SentList{{0x55, {0, 0, 0, 0}}}));
}

TEST_F(DsdClientTest, BothClientsHoldOneWakeLockUntilAWholePeriodWasQuiet) {
    const auto primary = startClient();
    const auto secondary = startClient(nullptr, DSD_SECONDARY_SUBS);
    modem.dsd.stopKeepAlive(1);
    modem.dsd.stopKeepAlive(2);
    standin::awaitUmoCallbacks();
    EXPECT_EQ(standin::heldWakeLocks(), std::set<std::string>{kWakeLock});

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(
        stepUntil(vek.getCom(), vek.getTimer(), [] { return standin::heldWakeLocks().empty(); }));
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_EQ(vek.getTimer().timeUntilNextEvent(), VekTimer::kNever);
}

TEST_F(DsdClientTest, OnlyTheClientsOwnWakeLockCanBeTakenAndLetGoByName) {
    const auto client = startClient();
    EXPECT_FALSE(client->acquireDsdWakelock("vek_dsd_ind_handler_wl_"));
    EXPECT_FALSE(client->acquireDsdWakelock(nullptr));
    EXPECT_FALSE(client->releaseDsdWakelock(kWakeLock));

    EXPECT_TRUE(client->acquireDsdWakelock(kWakeLock));
    EXPECT_FALSE(client->releaseDsdWakelock("vek_wifi_qos_wl"));
    EXPECT_EQ(standin::heldWakeLocks(), std::set<std::string>{kWakeLock});
    EXPECT_TRUE(client->releaseDsdWakelock(kWakeLock));
    EXPECT_THAT(standin::heldWakeLocks(), testing::IsEmpty());
}

}  // namespace
