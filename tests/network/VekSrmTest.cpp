#include <gmock/gmock.h>

#include <optional>

#include "Vek.h"
#include "android/Properties.h"
#include "android/StandIn.h"
#include "runtime/SystemProperty.h"
#include "runtime/Text.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Events = std::vector<int>;

constexpr char kHome[] = "02:00:00:00:00:01";
constexpr char kOffice[] = "02:00:00:00:00:02";

_Wlan wlan(vek_network_state_enum_type state, const char* bssid = kHome) {
    _Wlan report = {.type = rat_wlan, .state = state, .rssi = -50, .ssid = "home"};
    copyText(report.bssid, bssid);
    copyText(report.ipAddr, "192.0.2.7");
    copyText(report.iface, "wlan0");
    return report;
}

_WwanInfo wwan(vek_network_state_enum_type state) {
    return {.type = rat_wwan, .state = state, .rssi = -80, .iface = "cell0", .slot = slot_first};
}

template <typename Record, typename Change>
Record with(Record record, Change change) {
    change(record);
    return record;
}

class VekSrmTest : public testing::Test {
protected:
    VekSrmTest() {
        for (int event = SRM_INIT_EVENT; event <= SRM_WWAN_SLOT_STATE_EVENT; ++event) {
            srm.regEventCallback(static_cast<SrmEvent>(event), record, this);
        }
    }

    /// The events raised since the last look.
    Events raised() { return std::exchange(mRaised, {}); }

    template <typename Payload>
    Events send(int command, const Payload& payload) {
        vek.getCommandDispatcher().dispatchEvent(static_cast<CommandId>(command), &payload);
        return raised();
    }

    Events send(const _Wlan& report) { return send(REQUEST_UPDATE_WLAN_INFO, report); }
    Events send(const _WwanInfo& report) { return send(REQUEST_UPDATE_WWAN_INFO, report); }

    /// Shows `inspect` the payload of each `event` from now on.
    template <typename Payload>
    void on(int event, std::function<void(const Payload&)> inspect) {
        mInspectors[event] = [=](const void* data) { inspect(*static_cast<const Payload*>(data)); };
    }

    Vek vek;
    VekSrm& srm = vek.getSrm();

private:
    static void record(SrmEvent event, const void* payload, void* cbData) {
        auto& test = *static_cast<VekSrmTest*>(cbData);
        test.mRaised.push_back(event);
        if (test.mInspectors.contains(event)) {
            test.mInspectors[event](payload);
        }
    }

    Events mRaised;
    std::map<int, std::function<void(const void*)>> mInspectors;
};

TEST_F(VekSrmTest, TheStepFromOneWlanReportToTheNextDecidesTheEvents) {
    const _Wlan connected = wlan(state_connected);
    const _Wlan lost = wlan(state_disconnected, kZeroBssid);
    const struct {
        const char* step;
        _Wlan prev;
        _Wlan cur;
        Events events;
    } cases[] = {
        {"connects", lost, connected, {3, 5}},
        {"connects to no access point", lost, wlan(state_connected, kZeroBssid), {}},
        {"loses its access point", connected, lost, {3, 5}},
        {"disconnects but keeps the BSSID", connected, wlan(state_disconnected), {}},
        {"disconnects from another BSSID", connected, wlan(state_disconnected, kOffice), {3, 5}},
        {"stays disconnected, new BSSID", lost, wlan(state_disconnected), {3, 5}},
        {"is suspended", connected, wlan(state_suspended), {3, 5}},
        {"gives up connecting", wlan(state_connecting, kZeroBssid), lost, {3, 5}},
        {"reconnects with another IPv4 address",
         connected,
         with(wlan(state_connecting), [](_Wlan& w) { copyText(w.ipAddr, "192.0.2.8"); }),
         {3, 5}},
        {"reconnects with another IPv6 address",
         connected,
         with(wlan(state_connecting), [](_Wlan& w) { copyText(w.ipAddrV6, "2001:db8::7"); }),
         {3, 5}},
        {"becomes unknown", connected, wlan(state_unknown), {}},
        {"repeats itself", connected, connected, {}},
        {"roams", connected, wlan(state_connected, kOffice), {}},
        {"signal", connected, with(connected, [](_Wlan& w) { w.rssi = -60; }), {5}},
        {"no signal value", connected, with(connected, [](_Wlan& w) { w.rssi = 65535; }), {}},
        {"IPv6", connected, with(connected, [](_Wlan& w) { w.ipAddrV6[0] = 'f'; }), {5}},
        {"last DNS", connected, with(connected, [](_Wlan& w) { w.dnsAddrs[3][0] = '9'; }), {5}},
        {"handle", connected, with(connected, [](_Wlan& w) { w.netHdl = 2; }), {5}},
        {"country", connected, with(connected, [](_Wlan& w) { w.countryCode[0] = 'N'; }), {5}},
        {"band", connected, with(connected, [](_Wlan& w) { w.freqBand = VEK_BAND_5GHZ; }), {32}},
        {"enabled", lost, with(lost, [](_Wlan& w) { w.wifiState = VEK_WIFI_ENABLED; }), {33}},
        {"switched on and enabled",
         lost,
         with(lost,
              [](_Wlan& w) {
                  w.wifiState = VEK_WIFI_ENABLED;
                  w.wifiSwitchState = VEK_WIFI_SWITCH_ENABLED;
              }),
         {34}},
    };
    for (const auto& [step, prev, cur, events] : cases) {
        srm.putResourceInfo(VEK_RESOURCE_WLAN, &prev);
        EXPECT_EQ(send(cur), events) << step;
    }
}

TEST_F(VekSrmTest, ADhcpRenewIsHiddenUnlessItEndsWithAnotherAddress) {
    send(wlan(state_connected));
    EXPECT_THAT(send(wlan(state_connecting)), IsEmpty());
    EXPECT_THAT(send(NOTIFY_WLAN_CONNECTIVITY_UP, _VekWlanFamType{family_v4, true}), IsEmpty());
    EXPECT_THAT(send(wlan(state_connected)), IsEmpty());

    EXPECT_THAT(send(wlan(state_connecting)), IsEmpty());
    const auto moved = [](_Wlan& w) { copyText(w.ipAddr, "192.0.2.8"); };
    EXPECT_THAT(send(with(wlan(state_connected), moved)), ElementsAre(3, 5));
}

TEST_F(VekSrmTest, ValidationIsStoredAndAnnouncedOnlyWhenItChanges) {
    send(wlan(state_connected));
    const _VekWlanFamType validated = {family_v6, true};
    EXPECT_THAT(send(NOTIFY_WLAN_CONNECTIVITY_UP, validated), ElementsAre(5, 11));
    EXPECT_TRUE(srm.getWlanInfo().isAndroidValidated);
    EXPECT_THAT(send(NOTIFY_WLAN_CONNECTIVITY_UP, validated), ElementsAre(11));
}

TEST_F(VekSrmTest, AReportOfAForeignInterfaceIsAnnouncedButNotStored) {
    const auto onP2p = [](_Wlan& w) {
        copyText(w.iface, "p2p0");
        copyText(w.ifaceV6, "p2p0");
    };
    EXPECT_THAT(send(with(wlan(state_connected), onP2p)), ElementsAre(3, 5));
    EXPECT_EQ(srm.getWlanInfo().state, 65535);

    _Wlan stacked = with(wlan(state_connected), onP2p);
    copyText(stacked.iface, "v4-wlan0");
    send(stacked);
    EXPECT_TRUE(srm.isIfaceSelectable("v4-wlan0"));
    EXPECT_FALSE(srm.isIfaceSelectable("cell0"));
    EXPECT_EQ(srm.getNumInterfacesAvailable(), 1);
}

TEST_F(VekSrmTest, ALostNetworkIsAnnouncedUnderTheInterfaceThatItHad) {
    send(wlan(state_connected));
    send(wwan(state_connected));
    std::vector<std::string> named;
    for (const int event : {SRM_WLAN_STATE_CHANGE_EVENT, SRM_WWAN_STATE_CHANGE_EVENT}) {
        on<VekSrmNetStatusEventData>(event, [&](const auto& status) {
            named.insert(named.end(), {orNull(status.iface), orNull(status.ifaceV6)});
        });
    }
    const auto unnamed = [](auto& report) { report.iface[0] = '\0'; };
    send(with(wlan(state_disconnected, kZeroBssid), unnamed));
    send(with(wwan(state_disconnected), unnamed));
    EXPECT_THAT(named, ElementsAre("wlan0", "(null)", "cell0", "(null)"));
}

TEST_F(VekSrmTest, EachInterfaceOfAWlanReportIsNamedByItsOwnRule) {
    // The IPv4 interface may be stacked on the WLAN one; the IPv6 interface is the WLAN one.
    const struct {
        const char* iface;
        const char* ifaceV6;
        std::vector<std::string> named;
    } cases[] = {
        {"v4-wlan0", "wlan0", {"v4-wlan0", "wlan0"}},
        {"v4-wlan0", "v4-wlan0", {"v4-wlan0", "(null)"}},
        {"p2p0", "wlan0", {"(null)", "wlan0"}},
    };
    std::vector<std::string> named;
    on<VekSrmNetStatusEventData>(SRM_WLAN_STATE_CHANGE_EVENT, [&](const auto& status) {
        named = {orNull(status.iface), orNull(status.ifaceV6)};
    });
    const _Wlan lost = wlan(state_disconnected, kZeroBssid);
    for (const auto& names : cases) {
        srm.putResourceInfo(VEK_RESOURCE_WLAN, &lost);
        send(with(wlan(state_connected), [&](_Wlan& w) {
            copyText(w.iface, names.iface);
            copyText(w.ifaceV6, names.ifaceV6);
        }));
        EXPECT_EQ(std::exchange(named, {}), names.named) << names.iface << " " << names.ifaceV6;
    }
}

TEST_F(VekSrmTest, TheStepFromOneWwanReportToTheNextDecidesTheEvents) {
    using Report = _WwanInfo;
    const Report connected = wwan(state_connected);
    const struct {
        const char* step;
        Report cur;
        Events events;
    } cases[] = {
        {"repeats itself", connected, {}},
        {"disconnects", wwan(state_disconnected), {37, 4, 5}},
        {"has no state", wwan(kNoState), {}},
        {"no state, new signal", with(wwan(kNoState), [](Report& w) { w.rssi = -1; }), {}},
        {"signal", with(connected, [](Report& w) { w.rssi = -90; }), {5}},
        {"address", with(connected, [](Report& w) { w.ipAddr[0] = '1'; }), {37, 4, 5}},
        {"slot", with(connected, [](Report& w) { w.slot = slot_second; }), {37, 4, 5}},
        {"operator", with(connected, [](Report& w) { copyText(w.mccMnc, "00101"); }), {20}},
    };
    for (const auto& [step, cur, events] : cases) {
        srm.putResourceInfo(VEK_RESOURCE_WWAN, &connected);
        EXPECT_EQ(send(cur), events) << step;
    }
}

TEST_F(VekSrmTest, TheWwanTurnsDormantWhenItIsNoLongerConnected) {
    srm.updateWwanDormancyStatus(0);
    EXPECT_THAT(send(wwan(state_connected)), ElementsAre(6, 37, 4, 5));
    EXPECT_FALSE(VekSrm::isRatDormant(rat_wwan));
    EXPECT_THAT(send(wwan(state_suspended)), ElementsAre(6, 37, 4, 5));
    EXPECT_TRUE(VekSrm::isRatDormant(rat_wwan));
    EXPECT_FALSE(VekSrm::isRatDormant(rat_wlan));
}

TEST_F(VekSrmTest, AnnouncesEachChangeOfTheDefaultNetworkAndAnImpossibleOneAsInvalid) {
    std::vector<int> announced;
    on<VekSrmDefaultNetworkChangeEventData>(7,
                                            [&](auto change) { announced.push_back(change.rat); });
    for (const int rat : {255, 1, 1, 300, 300, -1, 0}) {
        send(REQUEST_UPDATE_DEFAULT_NETWORK_INFO, _DefaultNetwork{static_cast<vek_rat_type>(rat)});
    }
    EXPECT_THAT(announced, ElementsAre(1, 255, 255, 255, 0));
}

TEST_F(VekSrmTest, TranslatesTheFrameworksAccessPointStates) {
    std::vector<int> states;
    on<VekSrmSqiChangeEventData>(30, [&](const auto& accessPoint) {
        EXPECT_EQ(accessPoint.network_type, 100);
        states.push_back(accessPoint.status);
    });
    for (const uint32_t state : {10, 11, 12, 13, 14, 99}) {
        send(NOTIFY_WIFI_AP_INFO, VekWifiApInfoType{state});
    }
    EXPECT_THAT(states, ElementsAre(3, 4, 0, 1, 4, 0));
}

TEST_F(VekSrmTest, ACommandWithoutItsPayloadOrForAnotherManagerRaisesNothing) {
    for (int command = REQUEST_UPDATE_WLAN_INFO; command <= 25; ++command) {
        VekSrm::processVekCmd(static_cast<CommandId>(command), nullptr, &srm);
    }
    VekSrm::processVekCmd(REQUEST_INIT, nullptr, this);
    EXPECT_THAT(raised(), IsEmpty());
}

TEST_F(VekSrmTest, ARefusedSecondManagerLeavesTheFirstServing) {
    {
        const VekSrm second(vek);
        EXPECT_THAT(send(wlan(state_connected)), ElementsAre(3, 5));
    }
    EXPECT_THAT(send(wlan(state_disconnected, kZeroBssid)), ElementsAre(3, 5));
}

// The main object's own manager is refused while an earlier main object's holds the place. Once
// that is gone, a manager built beside it, destroyed and built again at the same address finds the
// registrations that its first build left with the main object.
TEST(RebuiltVekSrmTest, HandlesEachCommandOnce) {
    std::optional<Vek> earlier(std::in_place);
    Vek vek;
    earlier.reset();
    std::optional<VekSrm> srm(std::in_place, vek);
    const VekSrm* const address = &*srm;
    srm.reset();
    srm.emplace(vek);
    ASSERT_EQ(&*srm, address);

    int inits = 0;
    srm->regEventCallback(
        SRM_INIT_EVENT, [](SrmEvent, const void*, void* count) { ++*static_cast<int*>(count); },
        &inits);
    vek.getCommandDispatcher().dispatchEvent(REQUEST_INIT, nullptr);
    EXPECT_EQ(inits, 1);
}

TEST_F(VekSrmTest, RaisesTheSubtypeEventOnlyForANewCellularTechnology) {
    for (const int subrat : {0, 17, 100, 19, 19, 16}) {
        srm.updateSubrat(static_cast<vek_rat_subtype>(subrat));
    }
    EXPECT_THAT(raised(), ElementsAre(26, 26));
}

TEST_F(VekSrmTest, RefusesAnUnknownTableAndABatteryLevelThatItDoesNotHave) {
    uint32_t level = 7;
    _Wlan record = {.rssi = 55};
    EXPECT_EQ(srm.getCurrentBatteryLevel(&level), VEK_RET_INVALID_DATA);
    EXPECT_EQ(srm.putResourceInfo(1, &record), -1);
    EXPECT_EQ(srm.getListResourceInfo(1, 9, &record), -1);
    srm.getWwanInfo();
    EXPECT_EQ(srm.getCurrentBatteryLevel(&level), VEK_RET_INVALID_DATA);
    EXPECT_EQ(level, 7u);

    srm.putResourceInfo(VEK_RESOURCE_P2P, &record);
    EXPECT_EQ(srm.getCurrentBatteryLevel(&level), VEK_RET_OK);
    EXPECT_EQ(level, 55u);

    // The scan list belongs to the WLAN table, which has no record yet.
    srm.getWlanScanResults();
    EXPECT_EQ(srm.getCurrentBatteryLevel(&level), VEK_RET_INVALID_DATA);
}

TEST_F(VekSrmTest, IwlanIsOffUntilChosenAndAFailedReadDoesNotEraseTheChoice) {
    const VekFeatureInfoType iwlanOn = {VEK_FEATURE_IWLAN, VEK_FEATURE_ON};
    EXPECT_FALSE(srm.getFeatureStatus(&iwlanOn));
    EXPECT_EQ(readProperty("persist.vendor.vekd.iwlan", ""), "1");
    srm.setFeatureStatus(&iwlanOn);

    standin::setFailing(standin::AndroidCall::PROPERTY_GET, true);
    EXPECT_FALSE(srm.getFeatureStatus(&iwlanOn));
    standin::setFailing(standin::AndroidCall::PROPERTY_GET, false);
    EXPECT_TRUE(srm.getFeatureStatus(&iwlanOn));
}

TEST_F(VekSrmTest, WqeCannotBeChosenOnADeviceThatDoesNotAllowIt) {
    const VekFeatureInfoType wqeOn = {VEK_FEATURE_WQE, VEK_FEATURE_ON};
    srm.setFeatureStatus(&wqeOn);
    EXPECT_FALSE(srm.hasUserEnabledWqe());
    EXPECT_THAT(raised(), IsEmpty());
    EXPECT_EQ(readProperty("persist.vendor.vekd.wqe", "unset"), "unset");
}

struct AllowingWqe {
    AllowingWqe() { property_set("persist.vendor.vek.feature", "3"); }
};

class VekSrmWqeTest : AllowingWqe, public VekSrmTest {};

TEST_F(VekSrmWqeTest, EveryRequestIsFollowedByTheStoredStatus) {
    std::vector<uint32_t> statuses;
    on<VekFeatureInfoType>(16, [&](auto info) { statuses.push_back(info.status); });
    for (const uint32_t choice : {2, 3, 1}) {
        const VekFeatureInfoType request = {VEK_FEATURE_WQE, choice};
        srm.setFeatureStatus(&request);
    }
    EXPECT_THAT(raised(), ElementsAre(16, 16, 15, 16));
    EXPECT_THAT(statuses, ElementsAre(1, 1, 0));
}

}  // namespace
