// From the framework to the clients and back, through the whole daemon and its real threads.
#include <gmock/gmock.h>

#include "sim/clients/ApiClient.h"
#include "sim/framework/Framework.h"
#include "sim/quality/QualityEvaluator.h"
#include "support/LogRecorder.h"
#include "support/RunningDaemon.h"

using namespace hal::constants;
using sim::ApiClient;
using sim::Framework;
using testing::ElementsAre;

namespace {

using Request = Framework::NetworkRequest;

constexpr ApiClient::Network kCellular = {Rat::WWAN, Slot::SECOND};
constexpr ApiClient::Network kDedicated = {Rat::DEDICATED_1, Slot::FIRST};

hal::server::WlanInfo wlanWithAddress(int host) {
    hal::server::WlanInfo wlan = Framework::connectedWlan();
    wlan.ipAddr = "192.0.2." + std::to_string(host);
    return wlan;
}

/// The address in the next WLAN notification.
std::string nextAddress(ApiClient& client) {
    // A missing notification becomes a word that equals no address, so the comparison fails
    // readably instead of dereferencing an empty result.
    const auto info = client.wlanConfigs().next();
    return info ? info->netCfg.ipV4Addr : "nothing";
}

class MainRoadTest : public testing::Test {
protected:
    /// Leaves the clients registered and their inboxes empty.
    void watchDefaultWlan(std::initializer_list<ApiClient*> clients) {
        // The network is up before anyone watches, so the first notification of each client
        // carries address 1. A failed ASSERT below leaves only this helper, not the calling test.
        framework.reportWlan(wlanWithAddress(1));
        framework.reportDefaultNetwork(Rat::WLAN);
        daemon.settle();
        for (ApiClient* client : clients) {
            client->watchNetConfig();
            ASSERT_EQ(nextAddress(*client), "192.0.2.1");
        }
    }

    /// Static, because the daemon outlives the test.
    static inline sim::QualityEvaluator quality;
    // Declared before the framework, so it is built first and destroyed last.
    RunningDaemon daemon{&quality};
    Framework framework;
};

TEST_F(MainRoadTest, AClientFollowsTheDefaultNetworkFromCellularToWlanAndBack) {
    ApiClient client;
    client.watchNetConfig();
    // Watching alone already brings a WWAN notification. It is taken out here so that the next one
    // read is the answer to the report.
    ASSERT_TRUE(client.wwanConfigs().next());

    framework.reportWwan(Framework::connectedWwan());
    const auto cellular = client.wwanConfigs().next();
    ASSERT_TRUE(cellular);
    EXPECT_EQ(cellular->netCfg.type.rat, Rat::WWAN);
    EXPECT_EQ(cellular->netCfg.ipV4Addr, Framework::connectedWwan().ipAddr);
    EXPECT_TRUE(cellular->netCfg.isChange);

    const auto report = Framework::connectedWlan();
    framework.reportWlan(report);
    framework.reportDefaultNetwork(Rat::WLAN);
    // Two notifications are expected: the first for the connected WLAN while it is not yet the
    // default, the second once it has become so.
    const auto validated = client.wlanConfigs().next();
    const auto wlan = client.wlanConfigs().next();
    ASSERT_TRUE(validated && wlan);
    EXPECT_FALSE(validated->netCfg.isDefault);
    EXPECT_TRUE(wlan->netCfg.isDefault && wlan->netCfg.isConnected && wlan->netCfg.isChange);
    EXPECT_EQ(wlan->profileType, "DEFAULT_PROFILE");
    EXPECT_EQ(wlan->netCfg.type.rat, Rat::WLAN);
    EXPECT_EQ(std::tie(wlan->ssid, wlan->bssid, wlan->state, wlan->netCfg.ipV4Addr,
                       wlan->netCfg.ipV6Addr),
              std::tie(report.ssid, report.bssid, report.state, report.ipAddr, report.ipAddrV6));
    // One server of each family is expected, followed by the unspecified address in the second
    // place.
    EXPECT_THAT(wlan->ipV4Dns, ElementsAre("192.0.2.1", "0.0.0.0"));
    EXPECT_THAT(wlan->ipV6Dns, ElementsAre("2001:db8:1::1", "::"));

    framework.reportWlan(Framework::disconnectedWlan());
    framework.reportDefaultNetwork(Rat::WWAN);
    const auto lost = client.wlanConfigs().next();
    const auto fallback = client.wwanConfigs().next();
    ASSERT_TRUE(lost && fallback);
    // The lost network is told with RAT NONE and the address cleared, so a client cannot recognise
    // it by its type.
    EXPECT_EQ(std::tuple(lost->netCfg.type.rat, lost->state, lost->netCfg.ipV4Addr),
              std::tuple(Rat::NONE, NetworkState::DISCONNECTED, "0.0.0.0"));
    EXPECT_TRUE(fallback->netCfg.isDefault && fallback->netCfg.isConnected);
}

TEST_F(MainRoadTest, EveryChangeOfABurstArrivesOnceAndInOrderAndNothingElseDoes) {
    ApiClient client;
    watchDefaultWlan({&client});
    constexpr int kLastHost = 100;
    for (int host = 2; host <= kLastHost; ++host) {
        auto wlan = wlanWithAddress(host);
        framework.reportWlan(wlan);
        // Only the signal strength differs in the second report of each address. If it caused a
        // notification, the loop below would read the same address twice and fail.
        wlan.rssi -= 1;
        framework.reportWlan(wlan);
    }
    // Reads 99 notifications for the 198 reports, one for each host from 2 to 100 in the order
    // reported.
    for (int host = 2; host <= kLastHost; ++host) {
        ASSERT_EQ(nextAddress(client), wlanWithAddress(host).ipAddr);
    }
}

TEST_F(MainRoadTest, ADhcpRenewGoesUnnoticedUnlessItBringsAnotherAddress) {
    ApiClient client;
    watchDefaultWlan({&client});
    auto renewing = wlanWithAddress(1);
    renewing.state = NetworkState::CONNECTING;

    // The first round renews to the same address 1, the second brings address 2.
    for (const int host : {1, 2}) {
        framework.reportWlan(renewing);
        framework.reportWlanConnectivityUp(hal::server::IPFamily::V4, false);
        framework.reportWlan(wlanWithAddress(host));
    }
    // Notifications are read oldest first, so finding address 2 here shows that neither the first
    // round nor the CONNECTING reports left one before it.
    EXPECT_EQ(nextAddress(client), "192.0.2.2");
}

TEST_F(MainRoadTest, ARestartedFrameworkIsAskedAgainForWhatIsStillWanted) {
    ApiClient client;
    client.requestNetwork(kDedicated);
    client.requestNetwork({Rat::WLAN, Slot::FIRST});
    // Lets both requests be handled while the first framework is alive, so that the new one has to
    // be asked again.
    daemon.settle();

    framework.die();
    // With no framework there, one network is added and one released. Dedicated and cellular are
    // what is still wanted.
    client.requestNetwork(kCellular);
    client.releaseNetwork({Rat::WLAN, Slot::FIRST});
    daemon.settle();

    Framework restarted;
    // Cellular is expected first although it was requested last, so the order is not that of the
    // client's requests.
    EXPECT_EQ(restarted.networkRequests().next(), (Request{true, kCellular.rat, kCellular.slot}));
    EXPECT_EQ(restarted.networkRequests().next(), (Request{true, kDedicated.rat, kDedicated.slot}));
    // The client made this request in the time of the first framework, and must still get the
    // result from the second.
    restarted.reportRequestResult(Framework::connectedNetwork(kDedicated.rat, kDedicated.slot));
    EXPECT_TRUE(client.requestResults().next());
    // The WLAN request was released in between and must not be asked for again.
    EXPECT_TRUE(restarted.networkRequests().empty());
}

TEST_F(MainRoadTest, ADeadClientsNetworksGoDownAndNothingOfItIsKept) {
    ApiClient survivor;
    survivor.requestNetwork(kCellular);
    // Weak pointers, so that the test can watch the callbacks go without keeping them alive
    // itself.
    android::wp<hal::IBase> callbacks[2];
    {
        ApiClient client;
        client.watchNetConfig();
        client.watchProfile("voice");
        client.requestNetwork(kCellular);
        client.requestNetwork(kDedicated);
        daemon.settle();
        // Drops the requests heard so far, so that the next one read is caused by the client's
        // death.
        framework.forgetWhatItHeard();
        EXPECT_EQ(quality.agents().size(), 1U);
        callbacks[0] = client.netCfgCallback();
        callbacks[1] = client.netReqCallback();
    }
    // Only the dedicated network goes down. Cellular was wanted by both clients and the survivor
    // still holds it, which is why the inbox must be empty at the end.
    EXPECT_EQ(framework.networkRequests().next(),
              (Request{false, kDedicated.rat, kDedicated.slot}));
    // promote() yields null once the last strong reference is gone. The wait is needed because the
    // daemon lets go on its own threads.
    EXPECT_TRUE(sim::waitUntil([&] { return !callbacks[0].promote() && !callbacks[1].promote(); }));
    EXPECT_TRUE(quality.agents().empty());
    EXPECT_TRUE(framework.networkRequests().empty());
}

TEST_F(MainRoadTest, ClientsThatDieOrCallBackInDuringANotificationDisturbNobody) {
    ApiClient dying;
    ApiClient leaving;
    ApiClient staying;
    watchDefaultWlan({&dying, &leaving, &staying});
    // Both reactions run while the notification is being delivered, so the daemon's set of clients
    // changes under it.
    dying.wlanConfigs().react([&](auto&) { dying.die(); });
    leaving.wlanConfigs().react([&](auto&) { leaving.unwatchNetConfig(); });

    for (const int host : {2, 3}) {
        framework.reportWlan(wlanWithAddress(host));
        EXPECT_EQ(nextAddress(staying), wlanWithAddress(host).ipAddr);
        // Lets the death and the unregistration of the first round take effect before host 3 is
        // reported.
        daemon.settle();
    }
    // One notification each, from host 2. The report of host 3 must reach the staying client
    // alone.
    EXPECT_EQ(dying.wlanConfigs().size(), 1U);
    EXPECT_EQ(leaving.wlanConfigs().size(), 1U);
}

TEST_F(MainRoadTest, AClientsCallsReturnWhileTheMainLoopIsBusy) {
    ApiClient client;
    daemon.settle();
    // The main loop is occupied by this very function. A call that waited for the loop would never
    // return, and the test would hang here.
    daemon.onMainThread([&] {
        client.requestNetwork(kCellular);
        client.releaseNetwork(kCellular);
        EXPECT_TRUE(framework.networkRequests().empty());
    });
    // The release does not cancel the request still waiting before it: both reach the framework,
    // in the order of the calls.
    EXPECT_EQ(framework.networkRequests().next(), (Request{true, kCellular.rat, kCellular.slot}));
    EXPECT_EQ(framework.networkRequests().next(), (Request{false, kCellular.rat, kCellular.slot}));
}

TEST(HalStartUpTest, WithoutADecisionEngineOnlyTheInternalApiIsMissing) {
    LogRecorder log;
    // Static, because the service cores are never destroyed.
    static Vek vek;
    // No decision engine is created for this object beforehand, which is what the log line
    // expected below reports.
    vek.prepareHalServices();
    android::sp<hal::factory::V2_1::Factory>::make()->start();

    EXPECT_EQ(ApiClient().service(), nullptr);
    EXPECT_NE(Framework().service(), nullptr);
    EXPECT_TRUE(log.contains("VekCde is not initialzed. Cannot get instance pointer"));
}

}  // namespace
