// What the framework reports, from its HIDL call to the command on the main loop.
#include <thread>

#include "clients/ServerFixture.h"
#include "clients/VekServerTransposer.h"

using namespace hal::server;
using sim::Framework;

namespace {

class ServerReportsTest : public ServerFixture {
protected:
    /// Sends a typical report with one field spoilt.
    template <typename Report, typename Field>
    void sendWith(Field Report::*field, int value) {
        if constexpr (std::is_same_v<Report, WlanInfo>) {
            framework.reportWlan(with(Framework::connectedWlan(), field, value));
        } else if constexpr (std::is_same_v<Report, WwanInfo>) {
            framework.reportWwan(with(Framework::connectedWwan(), field, value));
        } else {
            const RatInfo network = Framework::connectedNetwork(Rat::WWAN, Slot::FIRST);
            framework.reportRequestResult(with(network, field, value));
        }
    }

    template <typename Report, typename Field>
    static Report with(Report report, Field Report::*field, int value) {
        report.*field = static_cast<Field>(value);
        return report;
    }

    void expectDropped(const std::string& reason, const std::string& report) {
        EXPECT_TRUE(log.contains("Error: Invalid " + reason)) << reason;
        EXPECT_TRUE(log.contains("Error: transpose for " + report + " failed")) << reason;
        EXPECT_EQ(takeCommands(), std::vector<int>()) << reason;
        log.clear();
    }

    Framework framework{Framework::Registration::LATER};
};

TEST_F(ServerReportsTest, AWlanReportArrivesFieldByField) {
    WlanInfo report = Framework::connectedWlan();
    report.ifaceV6 = "wlan6";
    report.state = NetworkState::SUSPENDED;
    framework.reportWlan(report, "noon");

    const auto wlan = take<_WlanInfo>(2);
    EXPECT_EQ(wlan.type, rat_wlan);
    EXPECT_EQ(wlan.state, state_suspended);
    EXPECT_EQ(wlan.rssi, report.rssi);
    EXPECT_EQ(wlan.ssid, report.ssid);
    EXPECT_EQ(wlan.bssid, report.bssid);
    EXPECT_EQ(wlan.ipAddr, report.ipAddr);
    EXPECT_EQ(wlan.ipAddrV6, report.ipAddrV6);
    EXPECT_EQ(wlan.iface, report.iface);
    EXPECT_EQ(wlan.ifaceV6, report.ifaceV6);
    EXPECT_STREQ(wlan.timeStamp, "noon");
    EXPECT_EQ(wlan.netHdl, report.netHdl);
    EXPECT_TRUE(wlan.isAndroidValidated);
    EXPECT_EQ(wlan.freqBand, VEK_BAND_5GHZ);
    EXPECT_EQ(wlan.wifiSwitchState, VEK_WIFI_SWITCH_ENABLED);
    EXPECT_EQ(wlan.dnsAddrs[0], report.dnsAddresses[0]);
    EXPECT_EQ(wlan.dnsAddrs[1], report.dnsAddresses[1]);
    EXPECT_STREQ(wlan.dnsAddrs[2], "");
    EXPECT_EQ(wlan.countryCode, report.countryCode);
    EXPECT_EQ(wlan.wifiState, VEK_WIFI_UNKNOWN);
    EXPECT_FALSE(log.contains("Truncated"));
}

TEST_F(ServerReportsTest, AWwanReportArrivesFieldByField) {
    WwanInfo report = Framework::connectedWwan(Slot::SECOND);
    report.ifaceV6 = "wwan6";
    report.roaming = 1;
    framework.reportWwan(report, "noon");

    const auto wwan = take<_WwanInfo>(3);
    EXPECT_EQ(wwan.type, rat_wwan);
    EXPECT_EQ(wwan.subrat, subtype_lte);
    EXPECT_EQ(wwan.state, state_connected);
    EXPECT_EQ(wwan.slot, slot_second);
    EXPECT_EQ(wwan.rssi, report.rssi);
    EXPECT_EQ(wwan.roaming, 1);
    EXPECT_EQ(wwan.ipAddr, report.ipAddr);
    EXPECT_EQ(wwan.ipAddrV6, report.ipAddrV6);
    EXPECT_EQ(wwan.iface, report.iface);
    EXPECT_EQ(wwan.ifaceV6, report.ifaceV6);
    EXPECT_STREQ(wwan.timeStamp, "noon");
    EXPECT_EQ(wwan.mccMnc, report.mccMnc);
    EXPECT_EQ(wwan.netHdl, report.netHdl);
}

TEST_F(ServerReportsTest, ARequestResultArrivesFieldByField) {
    RatInfo report = Framework::connectedNetwork(Rat::DEDICATED_2, Slot::SECOND);
    report.ifaceV6 = "wwan6";
    report.netHdl = 0x1'0000'0002;
    framework.reportRequestResult(report, NetRequestStatus::FAILURE);

    const auto result = take<_ratInfo>(6);
    EXPECT_EQ(result.rat, rat_dedicated_2);
    EXPECT_EQ(result.slot, slot_second);
    EXPECT_EQ(result.state, state_connected);
    EXPECT_EQ(result.errorCause, bringup_failed);
    EXPECT_EQ(result.netHdl, report.netHdl);
    EXPECT_EQ(result.ipV4Addr, report.ipV4Addr);
    EXPECT_EQ(result.ipV6Addr, report.ipV6Addr);
    EXPECT_EQ(result.iface, report.iface);
    EXPECT_EQ(result.ifaceV6, report.ifaceV6);
}

TEST_F(ServerReportsTest, EachSmallReportBecomesItsCommand) {
    framework.reportDefaultNetwork(Rat::WLAN);
    EXPECT_EQ(take<_DefaultNetwork>(5).rat, rat_wlan);

    framework.reportSoftAp(VEK_SOFTAP_ENABLED, VEK_SOFTAP_ENABLING);
    const auto softAp = take<VekWifiApInfoType>(22);
    EXPECT_EQ(std::pair(softAp.currState, softAp.prevState), std::pair(13U, 12U));

    framework.reportP2p(NetworkState::DISCONNECTED);
    EXPECT_EQ(take<VekWifiP2pInfoType>(23).currState, 4U);

    framework.reportWlanConnectivityUp(IPFamily::V6, true);
    const auto connectivity = take<_VekWlanFamType>(12);
    EXPECT_EQ(connectivity.family, family_v6);
    EXPECT_TRUE(connectivity.isAndroidValidated);

    framework.reportImsProfileOverride(true);
    EXPECT_EQ(take<_IMSProfileOverrideSetting>(24).isOverrideSet, 1U);

    framework.reportKeepAliveResult(NatKeepAliveResultCode::INVALID_PORT, 2);
    const auto keepAlive = take<VekNatKeepAliveResultInfo>(8);
    EXPECT_EQ(std::pair(keepAlive.result, keepAlive.subscription), std::pair(-22, 2U));

    framework.reportProfileStatus({"audio", NetworkState::CONNECTED, WQEResultReason::CONCLUDED});
    const auto profile = take<VekProfileWlanStatus>(7);
    EXPECT_STREQ(profile.profile, "audio");
    EXPECT_EQ(profile.state, state_connected);
    EXPECT_EQ(profile.reason, WQE_RESULT_CONCLUDED);
}

TEST_F(ServerReportsTest, AReportWithABadValueIsLoggedAndDropped) {
    sendWith(&WlanInfo::type, 8);
    expectDropped("Rat 8", "wlanInfo");
    sendWith(&WlanInfo::state, -1);
    expectDropped("Network state -1", "wlanInfo");
    sendWith(&WlanInfo::freqBand, 2);
    expectDropped("FreqBand 2", "wlanInfo");
    sendWith(&WlanInfo::wifiSwitchState, 3);
    expectDropped("WifiSwitchState 3", "wlanInfo");

    sendWith(&WwanInfo::type, 255);
    expectDropped("Rat 255", "wwanInfo");
    sendWith(&WwanInfo::state, 6);
    expectDropped("Network state 6", "wwanInfo");
    sendWith(&WwanInfo::slot, 4);
    expectDropped("slot 4", "wwanInfo");
    sendWith(&WwanInfo::subRat, 21);
    expectDropped("rat sub 21", "wwanInfo");

    sendWith(&RatInfo::rat, 99);
    expectDropped("Rat 99", "ratInfo");
    sendWith(&RatInfo::state, 6);
    expectDropped("Network state 6", "ratInfo");
    sendWith(&RatInfo::slot, -1);
    expectDropped("slot -1", "ratInfo");
    framework.reportRequestResult({}, NetRequestStatus{2});
    expectDropped("BringupErrorType 2", "ratInfo");

    framework.reportDefaultNetwork(Rat{300});
    expectDropped("Rat 300", "defNetwork");
    framework.reportWlanConnectivityUp(IPFamily{4}, true);
    expectDropped("IPFamily 4", "subtypeInfo");
    framework.reportKeepAliveResult(NatKeepAliveResultCode{-25}, 1);
    expectDropped("NatKeepAliveResultType -25", "kaResult");
}

TEST_F(ServerReportsTest, AProfileStatusArrivesWithoutItsBadValues) {
    framework.reportProfileStatus({"video-and-more", NetworkState{9}, WQEResultReason{16}});
    const auto status = take<VekProfileWlanStatus>(7);
    EXPECT_STREQ(status.profile, "video-and-");
    EXPECT_EQ(status.state, VekProfileWlanStatus().state);
    EXPECT_EQ(status.reason, WQE_RESULT_NONE);
    EXPECT_TRUE(log.contains("Error: Invalid Network state 9"));
    EXPECT_TRUE(log.contains("Error: Invalid WQEResultReason 16"));
}

TEST_F(ServerReportsTest, OverlongTextIsCutWithAWarningThatNamesTheField) {
    const std::string text(300, 'x');
    const auto expectCut = [&](const char* field, size_t length, const std::string& name) {
        EXPECT_EQ(field, text.substr(0, length)) << name;
        EXPECT_TRUE(log.contains(name + " is too long. Truncated!")) << name;
    };

    WlanInfo wlanReport;
    wlanReport.ssid = wlanReport.bssid = wlanReport.countryCode = wlanReport.ipAddr = text;
    wlanReport.ipAddrV6 = wlanReport.iface = wlanReport.ifaceV6 = text;
    wlanReport.dnsAddresses = {"a", "b", "c", text, text};
    framework.reportWlan(wlanReport, text);
    const auto wlan = take<_WlanInfo>(2);
    expectCut(wlan.ssid, 32, "ssid");
    expectCut(wlan.bssid, 24, "bssid");
    expectCut(wlan.countryCode, 2, "countryCode");
    expectCut(wlan.ipAddr, 45, "ipAddr");
    expectCut(wlan.ipAddrV6, 45, "ipAddrV6");
    expectCut(wlan.iface, 15, "iface");
    expectCut(wlan.ifaceV6, 15, "ifaceV6");
    expectCut(wlan.timeStamp, 31, "timeStamp");
    expectCut(wlan.dnsAddrs[3], 45, "dnsInfo[3]");
    EXPECT_EQ(log.count("Truncated!"), 9U);
    EXPECT_EQ(wlan.mode, VEK_WIFI_MODE_STA) << "the fifth server was written past the array";

    WwanInfo wwanReport;
    wwanReport.mccMnc = text;
    framework.reportWwan(wwanReport);
    expectCut(take<_WwanInfo>(3).mccMnc, 6, "mccMnc");

    RatInfo network;
    network.ipV4Addr = network.ipV6Addr = text;
    framework.reportRequestResult(network);
    const auto result = take<_ratInfo>(6);
    expectCut(result.ipV4Addr, 45, "ipV4Addr");
    expectCut(result.ipV6Addr, 45, "ipV6Addr");
}

TEST_F(ServerReportsTest, ReportsFromManyThreadsAreEachHandledOnceAndInOrder) {
    constexpr int kSenders = 3;
    constexpr int kReports = 200;
    std::vector<std::jthread> senders;
    for (int sender = 0; sender < kSenders; ++sender) {
        senders.emplace_back([sender] {
            Framework own(Framework::Registration::LATER);
            WlanInfo wlan;
            wlan.netHdl = sender;
            for (wlan.rssi = 0; wlan.rssi < kReports; ++wlan.rssi) {
                own.reportWlan(wlan);
            }
        });
    }
    EXPECT_TRUE(loop.stepUntil([&] { return commands.size() >= kSenders * kReports; }));
    senders.clear();

    std::vector<int> handled(kSenders);
    while (!commands.empty() && !HasFailure()) {
        const auto wlan = take<_WlanInfo>(2);
        EXPECT_EQ(wlan.rssi, handled.at(wlan.netHdl)++);
    }
    EXPECT_EQ(handled, std::vector(kSenders, kReports));
}

TEST_F(ServerReportsTest, ACallReturnsWhileTheLoopIsInTheMiddleOfACommand) {
    duringDispatch = [&] {
        if (commands.empty()) {
            framework.reportP2p(NetworkState::CONNECTED);
        }
    };
    framework.reportDefaultNetwork(Rat::WWAN);
    EXPECT_EQ(takeCommands(), std::vector({5, 23}));
}

using Ranges = std::vector<std::pair<int, int>>;

constexpr int kUntouched = 12345;

/// The numbers that convert, each to itself. Any other must leave `fallback` behind.
template <typename Source, typename Destination>
Ranges accepted(int fallback) {
    Ranges ranges;
    for (int number = -300; number <= 300; ++number) {
        auto destination = static_cast<Destination>(kUntouched);
        const bool valid = VekServerTransposer::transpose(static_cast<Source>(number), destination);
        EXPECT_EQ(toInt(destination), valid ? number : fallback);
        if (valid && !ranges.empty() && ranges.back().second == number - 1) {
            ranges.back().second = number;
        } else if (valid) {
            ranges.emplace_back(number, number);
        }
    }
    return ranges;
}

TEST(VekServerTransposerTest, AcceptsExactlyTheKnownValues) {
    const Ranges rats = {{0, 7}, {100, 102}, {253, 254}};
    EXPECT_EQ((accepted<Rat, vek_rat_type>(255)), rats);
    EXPECT_EQ((accepted<vek_rat_type, Rat>(255)), rats);
    EXPECT_EQ((accepted<Slot, vek_slot_type>(0)), (Ranges{{0, 3}}));
    EXPECT_EQ((accepted<vek_slot_type, Slot>(0)), (Ranges{{0, 3}}));
    EXPECT_EQ((accepted<SubRat, vek_rat_subtype>(kUntouched)), (Ranges{{0, 20}, {100, 101}}));
    EXPECT_EQ((accepted<NetworkState, vek_network_state_enum_type>(kUntouched)), (Ranges{{0, 5}}));
    EXPECT_EQ((accepted<NetRequestStatus, vek_bringuperror_type>(-1)), (Ranges{{0, 1}}));
    EXPECT_EQ((accepted<WQEResultReason, VekWQEResultReason>(0)), (Ranges{{0, 15}}));
    EXPECT_EQ((accepted<IPFamily, vek_ip_family_type>(kUntouched)), (Ranges{{0, 3}}));
    EXPECT_EQ((accepted<FreqBand, VekFreqBand>(2)), (Ranges{{0, 1}}));
    EXPECT_EQ((accepted<WifiSwitchState, VekWifiSwitchState>(0)), (Ranges{{0, 2}}));
    EXPECT_EQ((accepted<NatKeepAliveResultCode, int32_t>(kUntouched)),
              (Ranges{{-31, -30}, {-24, -20}, {0, 0}}));
}

}  // namespace
