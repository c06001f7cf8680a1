// What clients and in-process listeners hear about the default networks.
#include "ClientServiceFixture.h"

using namespace hal::constants;
using testing::ElementsAre;

namespace {

using NetConfigTest = ClientServiceFixture;

/// The numbers that the conversion accepts, each of which it must keep.
template <typename Source, typename Destination>
std::vector<int> acceptedNumbers() {
    std::vector<int> accepted;
    // The range begins below zero and runs past 255, the largest number that any list in this test
    // names, so a conversion that lets through a number just outside its set is noticed.
    for (int number = -2; number < 300; ++number) {
        Destination destination = {};
        if (VekCasTransposer::transpose(static_cast<Source>(number), destination)) {
            EXPECT_EQ(toInt(destination), number);
            accepted.push_back(number);
        }
    }
    return accepted;
}

// Builds an ascending list, because the vectors are compared element by element. The numbers go in
// at the front from the highest down, so upTo(3, {100}) becomes 0, 1, 2, 3, 100, and whatever is
// passed in others must itself be sorted and greater than last.
std::vector<int> upTo(int last, std::vector<int> others = {}) {
    for (int number = last; number >= 0; --number) {
        others.insert(others.begin(), number);
    }
    return others;
}

TEST(CasTransposerTest, AcceptsExactlyTheNumbersThatClientsKnow) {
    EXPECT_EQ((acceptedNumbers<Rat, vek_rat_type>()), upTo(7, {100, 101, 253, 254}));
    // The two directions are not mirror images: 255 becomes a Rat here, while it is refused on the
    // way from Rat to vek_rat_type.
    EXPECT_EQ((acceptedNumbers<HoxNetType, Rat>()), upTo(7, {100, 101, 253, 254, 255}));
    EXPECT_EQ((acceptedNumbers<HoxNetSubtype, SubRat>()), upTo(15, {19, 100, 101}));
    EXPECT_EQ((acceptedNumbers<Slot, vek_slot_type>()), upTo(3));
    EXPECT_EQ((acceptedNumbers<HoxSimSlotIdxType, Slot>()), upTo(3));
    EXPECT_EQ((acceptedNumbers<vek_network_state_enum_type, NetworkState>()), upTo(5));
    EXPECT_EQ((acceptedNumbers<VekWQEQuality, hal::api::WQEQuality>()), upTo(2));
    EXPECT_EQ((acceptedNumbers<VekWQEResultReason, WQEResultReason>()), upTo(15));
}

TEST_F(NetConfigTest, TheSenderDropsWhatItCannotConvertOrDeliver) {
    ApiClient client;
    const _CasApiCbUnion callback(android::sp<hal::api::INetCfgCallback>(client.netCfgCallback()));
    const CasWlanNetConfigType sound;
    // Each record differs from a default one in a single field, so a conversion that skips the
    // check of that field would let exactly that record through. The bare numbers are the first
    // beyond the accepted ranges: 4 for the slot, 6 for the state, 3 for the quality and 16 for
    // the reason.
    std::vector<CasWlanNetConfigType> broken(6);
    broken[0].netConfig.type.netType = rat_iwlan;
    broken[1].netConfig.type.secondSubtype = subtype_gsm;
    broken[2].netConfig.type.slot = vek_slot_type{4};
    broken[3].state = vek_network_state_enum_type{6};
    broken[4].wqeResult.quality = VekWQEQuality{3};
    broken[5].wqeResult.reason = VekWQEResultReason{16};
    for (const CasWlanNetConfigType& record : broken) {
        VekCom::sendUnsolicitedMsgApi(callback, CAS_WLAN_NETCFG_INFO, &record, true);
    }
    VekCom::sendUnsolicitedMsgApi(callback, CAS_WLAN_NETCFG_INFO, nullptr, true);
    VekCom::sendUnsolicitedMsgApi({}, CAS_WLAN_NETCFG_INFO, &sound, true);
    service.sendCachedNotification(CAS_NETWORK_REQUEST_INFO, CasClientCb::overHidl(callback),
                                   false);
    service.sendCachedNotification(CAS_FEATURE_STATUS_INFO, CasClientCb::overHidl(callback), false);
    EXPECT_FALSE(log.contains("Call on"));
    EXPECT_EQ(log.count("Error: Cb = NULL"), 2U);
    EXPECT_TRUE(log.contains("Error: Invalid message type = 1005"));

    // The same callback now gets a sound record, which shows that the silence before came from
    // what was sent and not from a callback that cannot hear. After the death the same send must
    // be logged as a failure, once.
    VekCom::sendUnsolicitedMsgApi(callback, CAS_WLAN_NETCFG_INFO, &sound, true);
    EXPECT_EQ(client.wlanConfigs().size(), 1U);
    client.die();
    VekCom::sendUnsolicitedMsgApi(callback, CAS_WLAN_NETCFG_INFO, &sound, true);
    EXPECT_EQ(log.count("Call onWlanNetCfgInfoChanged with status success"), 1U);
    EXPECT_EQ(log.count("Call onWlanNetCfgInfoChanged with status fail"), 1U);
}

TEST_F(NetConfigTest, ANewClientIsToldOnceWhichNetworkIsTheDefaultEvenIfThereIsNone) {
    // Whether WLAN or WWAN was replayed, its RAT, and whether it is the default.
    using Replay = std::tuple<std::string, Rat, bool>;
    // Each call signs up a fresh client and returns what it was told on joining, WWAN records
    // before WLAN records whatever their order of arrival. A replay must not claim to be a change.
    const auto replayToNewClient = [&] {
        ApiClient client;
        client.watchNetConfig();
        settle();
        std::vector<Replay> heard;
        const auto keep = [&](const char* kind, const auto& infos) {
            for (const auto& info : infos) {
                EXPECT_FALSE(info.netCfg.isChange);
                heard.emplace_back(kind, info.netCfg.type.rat, info.netCfg.isDefault);
            }
        };
        keep("wwan", client.wwanConfigs().takeAll());
        keep("wlan", client.wlanConfigs().takeAll());
        return heard;
    };

    EXPECT_THAT(replayToNewClient(), ElementsAre(Replay("wwan", Rat::NONE, true)));
    framework->reportWwan(Framework::connectedWwan());
    settle();
    EXPECT_THAT(replayToNewClient(), ElementsAre(Replay("wwan", Rat::WWAN, true)));
    makeWlanTheDefault();
    EXPECT_THAT(replayToNewClient(), ElementsAre(Replay("wlan", Rat::WLAN, true)));
    // A default reported as NONE differs from no report at all: both replay a WWAN record with the
    // RAT NONE, but only the untouched initial state marks it as the default.
    framework->reportDefaultNetwork(Rat::NONE);
    settle();
    EXPECT_THAT(replayToNewClient(), ElementsAre(Replay("wwan", Rat::NONE, false)));
}

TEST_F(NetConfigTest, EachClientHearsAChangeOnceInTheOrderOfRegistrationUntilItLeaves) {
    ApiClient clients[3];
    std::string order;
    // Client 2 registers twice, and the second time must neither add a turn nor move its first
    // one, hence 2, 0, 1. The index is captured by value because the reactions run in settle,
    // after the loop variable is gone.
    for (const int index : {2, 0, 1, 2}) {
        clients[index].wlanConfigs().react([&, index](auto&) { order += std::to_string(index); });
        clients[index].watchNetConfig();
    }
    settle();
    framework->reportWlan(Framework::connectedWlan());
    settle();
    EXPECT_EQ(std::exchange(order, ""), "201");

    clients[0].unwatchNetConfig();
    clients[2].unwatchNetConfig();
    settle();
    // This makes two reports, but the remaining client hears one change. A single withdrawal was
    // enough for client 2 in spite of its two registrations, and it must take the death link
    // along.
    makeWlanTheDefault();
    EXPECT_EQ(order, "1");
    EXPECT_EQ(clients[2].netCfgCallback()->deathLinkCount(), 0U);
}

TEST_F(NetConfigTest, TheWlanListenerAlsoHearsWhatNoClientIsToldAbout) {
    makeWlanTheDefault();
    ApiClient client;
    client.watchNetConfig();
    InProcessClient listener;
    service.registerForWifiNotification(listener.id, nullptr, {}, kDefaultOperator,
                                        InProcessClient::hear, &listener);
    settle();
    client.forgetWhatItHeard();

    auto wlan = Framework::connectedWlan();
    wlan.state = NetworkState::DISCONNECTING;
    framework->reportDefaultNetwork(Rat::WWAN);
    framework->reportWlan(wlan);
    for (const auto state : {VEK_SOFTAP_ENABLING, VEK_SOFTAP_ENABLED, VEK_SOFTAP_DISABLED}) {
        framework->reportSoftAp(state);
    }
    framework->reportP2p(NetworkState::CONNECTED);
    settle();

    // The RAT, whether it is connected, and whether it is the default.
    using Heard = std::tuple<vek_rat_type, bool, bool>;
    std::vector<Heard> heard;
    for (const CasWlanNetConfigType& record : listener.records) {
        const HoxNetConfigType& config = record.netConfig;
        heard.emplace_back(config.type.netType, config.isConnected, config.isDefault);
    }
    // The first record is the replay on registration, the second comes from WWAN becoming the
    // default, and the third from WLAN disconnecting, which already counts as not connected and
    // without a RAT. The three soft AP states give just two records, one connected and one not.
    EXPECT_THAT(heard, ElementsAre(Heard(rat_wlan, true, true), Heard(rat_wlan, true, false),
                                   Heard(rat_none, false, false), Heard(rat_softap, true, false),
                                   Heard(rat_softap, false, false), Heard(rat_p2p, true, false)));
    EXPECT_STREQ(listener.records.at(0).countryCode, "DE");
    EXPECT_TRUE(listener.records.at(0).isAndroidValidated);
    EXPECT_EQ(client.wwanConfigs().size(), 1U);
    EXPECT_TRUE(client.wlanConfigs().empty());
}

TEST_F(NetConfigTest, AListenerThatLeavesDuringANotificationCostsNoClientItsTurn) {
    InProcessClient listener;
    // Leaving from inside the callback changes the registrations while the service is still
    // passing on the report, so a walk that loses its place would skip the client.
    listener.reaction = [&] { service.deregisterForAllNetConfig(listener.id); };
    service.registerForWifiNotification(listener.id, nullptr, {}, kDefaultOperator,
                                        InProcessClient::hear, &listener);
    ApiClient client;
    client.watchNetConfig();
    settle();

    framework->reportWlan(Framework::connectedWlan());
    settle();
    EXPECT_EQ(listener.records.size(), 1U);
    EXPECT_EQ(client.wlanConfigs().size(), 1U);
    EXPECT_FALSE(log.contains("no operation on CasClientCb"));
}

TEST_F(NetConfigTest, TheStateListenerHearsWlanGoOnAndOffAndBecomeKnown) {
    std::string heard;
    service.registerForWifiStateChangeNotification(
        [](bool enabled, void* text) { *static_cast<std::string*>(text) += enabled ? '+' : '-'; },
        &heard);
    const auto raise = [&](SrmEvent event, std::initializer_list<int32_t> states) {
        for (const int32_t state : states) {
            // The payload travels as an untyped pointer, so the event decides which of the two
            // structs may be passed.
            const VekSrmWifiState wifi = {static_cast<VekWifiState>(state)};
            const VekSrmWifiSwitchState toggle = {static_cast<VekWifiSwitchState>(state)};
            vek.getSrm().dispatchEvent(
                event, event == SRM_WIFI_STATE_EVENT ? static_cast<const void*>(&wifi) : &toggle);
            heard += '|';
        }
        return std::exchange(heard, "");
    };
    // A bar closes each event, so the text shows which of them made the listener speak. The answer
    // depends on what came before: 4 is silent as the first state but is heard as off after 3 and
    // 2, and 0 is silent after 1 but heard as off after 4.
    EXPECT_EQ(raise(SRM_WIFI_STATE_EVENT, {4, 1, 0, 3, 2, 4, 0}), "|-||+||-|-|");
    EXPECT_EQ(raise(SRM_WIFI_SWITCH_STATE_EVENT, {0, 1, 2, 2, 3, 1}), "|-|+||-||");
}

TEST_F(NetConfigTest, OnlyTheFirstEngineTakesEventsAndGoesOnAfterASecondIsDestroyed) {
    ApiClient client;
    client.watchNetConfig();
    settle();
    {
        const VekCde second(vek, vek.getTimer(), nullptr);
        EXPECT_EQ(VekCde::getInstance(), &engine);
        framework->reportWlan(Framework::connectedWlan());
        settle();
        EXPECT_EQ(client.wlanConfigs().takeAll().size(), 1U);
        EXPECT_TRUE(log.contains("Invalid CbData"));

        for (const SrmEvent event : {SRM_WIFI_AP_INFO_EVENT, SRM_WIFI_P2P_INFO_EVENT,
                                     SRM_FEATURE_STATUS_EVENT, SRM_WLAN_STATUS_PROFILE_EVENT}) {
            vek.getSrm().dispatchEvent(event, nullptr);
        }
        EXPECT_EQ(log.count("VekCde Unknown event received"), 1U);
    }
    // The end of the second engine must leave the first one registered for events, or this change
    // would be lost.
    makeWlanTheDefault();
    EXPECT_EQ(client.wlanConfigs().takeAll().size(), 1U);
    EXPECT_FALSE(log.contains("VekCde is not initialzed"));
}

TEST_F(NetConfigTest, TheHostCanReadTheNewestReports) {
    framework->reportWwan(Framework::connectedWwan());
    makeWlanTheDefault();
    _Wlan wlan;
    _Wwan wwan;
    // Both reports are kept side by side, so the WWAN one can still be read after WLAN has become
    // the default.
    VekCde::getConnectionUpdate(&wlan, &wwan);
    EXPECT_EQ(wlan.ssid, Framework::connectedWlan().ssid);
    EXPECT_EQ(wwan.ipAddr, Framework::connectedWwan().ipAddr);
}

}  // namespace
