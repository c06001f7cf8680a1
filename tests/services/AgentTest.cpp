#include <atomic>

#include "ServicesFixture.h"
#include "sim/clients/AgentClient.h"
#include "sim/clients/DdsClient.h"

namespace {

using hal::agent::SendRequestParams;
using hal::agent::ServiceType;
using hal::agent::StatusCode;
using hal::agent::SubscriptionId;
using sim::AgentClient;
using testing::ElementsAre;
using testing::IsEmpty;
using Response = AgentClient::Response;

constexpr uint32_t kForegroundApps = 0x5C;
constexpr size_t kFirstName = 8;
constexpr size_t kNameSize = 256;

const AgentClient::ServiceNews kDsdAvailable{ServiceType::DSD};
const AgentClient::ServiceNews kServicesLost;

class AgentTest : public ServicesFixture {
protected:
    /// The first name of each foreground list that the modem has received since the last look.
    std::vector<std::string> sent() {
        daemon.settle();
        std::vector<std::string> names;
        for (const sim::ModemRequest& request : modem.dsd.requests.takeAll()) {
            if (request.messageId == kForegroundApps) {
                names.emplace_back(reinterpret_cast<const char*>(&request.bytes.at(kFirstName)));
            }
        }
        return names;
    }

    const SendRequestParams request = AgentClient::foregroundApps("maps");
    AgentClient client;
};

TEST_F(AgentTest, ARequestIsRefusedUntilTheServiceIsUpAndThenReachesTheModem) {
    const SendRequestParams twoApps = AgentClient::foregroundApps("ab;c");
    EXPECT_EQ(client.sendRequest(twoApps), StatusCode::SERVICE_NOT_UP);
    start(modem.dsd);

    EXPECT_EQ(client.sendRequest(twoApps), StatusCode::OK);
    EXPECT_EQ(
        modem.dsd.nextRequest(kForegroundApps).value().bytes,
        sim::message(
            2568, {{0, {1}}, {4, {2}}, {kFirstName, {'a', 'b'}}, {kFirstName + kNameSize, {'c'}}}));
    daemon.settle();
    EXPECT_THAT(client.responses().takeAll(), ElementsAre(Response{StatusCode::OK}));
    EXPECT_EQ(client.watchedRequests(), 0U);
}

TEST_F(AgentTest, OnlyDsdRequestsAreAccepted) {
    start(modem.dsd);
    start(modem.wds);
    const std::pair<ServiceType, StatusCode> cases[] = {
        {ServiceType::DPM, StatusCode::SERVICE_NOT_UP},
        {ServiceType::WDS, StatusCode::SERVICE_NOT_UP},
        {ServiceType::VOICE, StatusCode::SERVICE_NOT_UP},
        {ServiceType::AUTH, StatusCode::INVALID_SERVICE},
        {ServiceType{6}, StatusCode::INVALID_SERVICE},
    };
    for (const auto& [service, status] : cases) {
        SendRequestParams other = request;
        other.serviceType = service;
        EXPECT_EQ(client.sendRequest(other), status) << toInt(service);
    }
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_TRUE(client.responses().empty());
    EXPECT_EQ(client.watchedRequests(), 0U);

    client.agent()->provideDump([](StatusCode status, const std::vector<std::string>& lines) {
        EXPECT_EQ(status, StatusCode::FAILED);
        EXPECT_THAT(lines, ElementsAre("provideDump not supported yet"));
    });
}

TEST_F(AgentTest, TheModemInterfacesVerdictIsPassedOn) {
    start(modem.dsd);
    const auto responseTo = [&](auto alter) {
        SendRequestParams altered = request;
        alter(altered);
        EXPECT_EQ(client.sendRequest(altered), StatusCode::OK);
        return client.responses().next();
    };
    const Response badCombination{StatusCode::NOT_SUPPORTED,
                                  "Sub/instanceId/ifname combo not supported for now"};
    EXPECT_EQ(responseTo([](auto& r) { r.subscription = SubscriptionId::TERTIARY; }),
              badCombination);
    EXPECT_EQ(responseTo([](auto& r) { r.instance = 0; }), badCombination);
    EXPECT_EQ(responseTo([](auto& r) { r.ifname = "wlan0"; }), badCombination);
    EXPECT_EQ(responseTo([](auto& r) { r.messageId = 1; }),
              (Response{StatusCode::NOT_SUPPORTED, "messageId not supported"}));
    EXPECT_EQ(responseTo([](auto& r) { r.subscription = SubscriptionId{4}; }), Response{});

    modem.dsd.fail(kForegroundApps, sim::ModemFault::TIME_OUT);
    EXPECT_EQ(responseTo([](auto&) {}),
              (Response{StatusCode::FAILED,
                        "send Umo failed. ret = " + std::to_string(UMO_TIMEOUT_ERR)}));
}

TEST_F(AgentTest, EveryClientFollowsARestartAndMayCallBackInFromTheNews) {
    AgentClient other;
    other.serviceNews().react([&](const auto&) { other.sendRequest(request); });

    start(modem.dsd);
    EXPECT_EQ(other.responses().next(), Response{});
    stopModem();
    EXPECT_EQ(client.sendRequest(request), StatusCode::SERVICE_NOT_UP);
    start(modem.dsd);
    EXPECT_EQ(other.responses().next(), Response{});
    stopModem();

    for (const AgentClient* each : {&client, &other}) {
        EXPECT_THAT(each->serviceNews().takeAll(),
                    ElementsAre(kDsdAvailable, kServicesLost, kDsdAvailable, kServicesLost));
    }
}

TEST_F(AgentTest, ARequestWhoseServiceGoesDownInTheQueueIsAnswered) {
    start(modem.dsd);
    daemon.onMainThread([&] {
        EXPECT_EQ(client.sendRequest(request), StatusCode::OK);
        for (int times = 0; times < 2; ++times) {
            VekUmo::umoSelf->processModemDownCb(VekUmo::VEK_UMO_DSD);
        }
    });
    EXPECT_EQ(client.responses().next(), Response{StatusCode::SERVICE_NOT_UP});
    EXPECT_THAT(client.serviceNews().takeAll(), ElementsAre(kDsdAvailable, kServicesLost));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(AgentTest, AClientThatAsksAgainInEveryAnswerHoldsUpNobody) {
    start(modem.dsd);
    std::atomic<bool> asking = true;
    client.responses().react([&](const Response&) {
        if (asking) {
            client.sendRequest(request);
        }
    });
    EXPECT_EQ(client.sendRequest(request), StatusCode::OK);

    const sim::DdsClient manager;
    manager.getPreferences();
    EXPECT_TRUE(manager.getResults().next());
    asking = false;
    daemon.settle();
    client.responses().react({});
    EXPECT_GT(client.responses().takeAll().size(), 1U);
}

TEST_F(AgentTest, EmptyCallbacksAreNeverCalled) {
    AgentClient deaf(AgentClient::Token::EMPTY);
    AgentClient later;
    start(modem.dsd);

    EXPECT_EQ(deaf.agent()->sendRequest(request, nullptr), StatusCode::OK);
    EXPECT_THAT(sent(), ElementsAre("maps"));
    stopModem();
    EXPECT_THAT(later.serviceNews().takeAll(), ElementsAre(kDsdAvailable, kServicesLost));
}

TEST_F(AgentTest, TheQueuedRequestsOfADeadClientAreSentAndNotAnswered) {
    start(modem.dsd);
    AgentClient other;
    daemon.onMainThread([&] {
        client.sendRequest(AgentClient::foregroundApps("first"));
        client.sendRequest(AgentClient::foregroundApps("second"));
        client.die();
        EXPECT_EQ(client.sendRequest(request), StatusCode::FAILED);
        other.sendRequest(AgentClient::foregroundApps("third"));
    });
    EXPECT_THAT(sent(), ElementsAre("first", "second", "third"));
    EXPECT_EQ(other.responses().next(), Response{});
    EXPECT_EQ(log.count("Call sendResponse"), 1U);
}

}  // namespace
