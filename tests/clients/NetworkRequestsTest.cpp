// Requested networks, and how the internal API keeps track of whose they are.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "ClientServiceFixture.h"
#include "sim/device/Waiting.h"

using namespace hal::constants;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Network = sim::ApiClient::Network;
using Request = sim::Framework::NetworkRequest;

constexpr Network kCellular = {Rat::WWAN, Slot::FIRST};
constexpr Network kDedicated = {Rat::DEDICATED_1, Slot::SECOND};
constexpr uint64_t kCookie = 0x2a;

Request up(const Network& network) {
    return {true, network.rat, network.slot};
}

Request down(const Network& network) {
    return {false, network.rat, network.slot};
}

/// A callback whose process died before it was linked, in a runtime that tells the recipient so
/// at once, from inside the link.
template <typename Interface>
class DeadOnArrival : public Interface {
public:
    // Tells the recipient before returning, on the thread that is still registering the callback.
    // If the registration held a lock that serviceDied needs as well, the call would never come
    // back. The count goes up only after the recipient has returned, and the result says that the
    // link was made.
    hal::Return<bool> linkToDeath(const android::sp<hal::hidl_death_recipient>& recipient,
                                  uint64_t cookie) override {
        recipient->serviceDied(cookie, android::wp<android::hidl::base::V1_0::IBase>(this));
        ++notices;
        return true;
    }

    std::atomic<int> notices = 0;

protected:
    static hal::Return<void> fail() {
        return android::hardware::TransportStatus(android::DEAD_OBJECT);
    }
};

struct DeadNetCfgCallback : DeadOnArrival<hal::api::INetCfgCallback> {
    hal::Return<void> onWwanNetCfgInfoChanged(const hal::api::WwanNetConfigInfo&) override {
        return fail();
    }
    hal::Return<void> onWlanNetCfgInfoChanged(const hal::api::WlanNetConfigInfo&) override {
        return fail();
    }
};

struct DeadNetReqCallback : DeadOnArrival<hal::api::INetReqCallback> {
    hal::Return<void> onNetReqInfoReceived(const hal::api::NetCfgInfo&, NetRequestStatus) override {
        return fail();
    }
};

/// Whether `call` returns in time. It runs on a thread of its own, which is left behind if it
/// hangs, so that the HIDL thread stays free for the rest of the test.
bool returnsInTime(std::function<void()> call) {
    // The flag is shared rather than a local, because a call that hangs may outlive this function
    // and must still have something valid to write to.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([call = std::move(call), done]() mutable {
        call();
        // What the call holds goes before the test may end.
        call = nullptr;
        *done = true;
    }).detach();
    return sim::waitUntil([&] { return done->load(); });
}

class NetworkRequestsTest : public ClientServiceFixture {
protected:
    std::vector<Request> takeRequests() {
        settle();
        return framework->networkRequests().takeAll();
    }

    void reportConnected(const Network& network,
                         NetRequestStatus status = NetRequestStatus::SUCCESS) {
        // The requests made so far have to be handled before the framework reports, otherwise the
        // result could come before the request it answers. The second settle delivers the result
        // itself.
        settle();
        framework->reportRequestResult(Framework::connectedNetwork(network.rat, network.slot),
                                       status);
        settle();
    }
};

TEST_F(NetworkRequestsTest, ANetworkIsUpFromItsFirstClientToItsLastWhoShareItsResults) {
    ApiClient first;
    ApiClient second;
    first.requestNetwork(kDedicated);
    reportConnected(kDedicated);
    // The result is already known when the second client joins, so it gets a replay and no new
    // request goes to the framework. That is why only the first client is told of a change.
    second.requestNetwork(kDedicated);
    EXPECT_THAT(takeRequests(), ElementsAre(up(kDedicated)));

    const auto reported = Framework::connectedNetwork(kDedicated.rat, kDedicated.slot);
    for (ApiClient* client : {&first, &second}) {
        const auto results = client->requestResults().takeAll();
        ASSERT_EQ(results.size(), 1U);
        const hal::api::NetCfgInfo& info = results[0];
        EXPECT_EQ(
            std::tie(info.type.rat, info.type.slot, info.netHdl, info.ipV4Addr, info.ipV6Addr),
            std::tie(reported.rat, reported.slot, reported.netHdl, reported.ipV4Addr,
                     reported.ipV6Addr));
        EXPECT_TRUE(info.isConnected);
        EXPECT_EQ(info.isChange, client == &first);
    }

    first.releaseNetwork(kDedicated);
    EXPECT_THAT(takeRequests(), IsEmpty());
    second.releaseNetwork(kDedicated);
    // With the last client gone the stored result must be gone too, so this query stays
    // unanswered.
    second.queryNetwork(kDedicated);
    EXPECT_THAT(takeRequests(), ElementsAre(down(kDedicated)));
    EXPECT_TRUE(second.requestResults().empty());
}

TEST_F(NetworkRequestsTest, WhichResultsGoOutDependsOnTheRat) {
    // How many are heard of two equal successes, and then of one failure.
    const std::tuple<Rat, size_t, size_t> cases[] = {
        {Rat::WWAN, 2, 1}, {Rat::WLAN, 0, 1}, {Rat::DEDICATED_1, 1, 1}, {Rat::DEDICATED_6, 0, 1}};
    // Every RAT gets two equal successes, of which the client hears both, one or none. The success
    // for the second slot belongs to a network it did not request and must not add to the count.
    // The failure gets through in each of the four cases.
    for (const auto& [rat, successes, failures] : cases) {
        const Network network = {rat, Slot::FIRST};
        ApiClient client;
        client.requestNetwork(network);
        reportConnected(network);
        reportConnected(network);
        reportConnected({rat, Slot::SECOND});
        EXPECT_EQ(client.requestResults().takeAll().size(), successes) << toInt(rat);
        reportConnected(network, NetRequestStatus::FAILURE);
        EXPECT_EQ(client.requestResults().size(), failures) << toInt(rat);
    }
}

TEST_F(NetworkRequestsTest, AResultNobodyAskedForAnswersAQueryButNotAFirstRequest) {
    // This result arrives before anyone has asked for the network. The first request must still go
    // to the framework and is not answered with the stored result, whereas the later query is.
    reportConnected(kCellular);
    ApiClient client;
    client.requestNetwork(kCellular);
    EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular)));
    EXPECT_TRUE(client.requestResults().empty());

    ApiClient asker;
    asker.queryNetwork(kCellular);
    settle();
    EXPECT_EQ(asker.requestResults().size(), 1U);
    // A query leaves nothing behind: no death link, and no reference beyond the client's own and
    // the one fetched for this check.
    EXPECT_EQ(asker.netReqCallback()->deathLinkCount(), 0U);
    EXPECT_EQ(asker.netReqCallback()->getStrongCount(), 2);
}

TEST_F(NetworkRequestsTest, TheHostCanDeclareEveryNetworkWithAResultDown) {
    ApiClient client;
    client.requestNetwork(kCellular);
    client.requestNetwork(kDedicated);
    reportConnected(kDedicated);
    client.forgetWhatItHeard();

    // Only the dedicated network has a result by now, so the cellular one is passed over although
    // it is requested too. The record that goes out keeps the RAT and slot but has its handle and
    // address reset.
    service.sendNetRequestDisconnectInfo();
    const auto results = client.requestResults().takeAll();
    ASSERT_EQ(results.size(), 1U);
    const hal::api::NetCfgInfo& info = results[0];
    EXPECT_EQ(
        std::tuple(info.type.rat, info.type.slot, info.isConnected, info.netHdl, info.ipV4Addr),
        std::tuple(kDedicated.rat, kDedicated.slot, false, UINT64_MAX, "0.0.0.0"));
}

TEST_F(NetworkRequestsTest, TheDeathOfAClientThatPickedAnothersCookieEndsOnlyItsOwnRegistrations) {
    ApiClient first(kCookie);
    ApiClient second(kCookie);
    first.requestNetwork(kCellular);
    first.watchProfile("first");
    second.requestNetwork(kDedicated);
    second.watchProfile("second");
    // Both clients use 0x2a, so a lookup by the cookie alone could end the registrations of the
    // first client here. Its releases further down use that cookie again and show that it still
    // leads to the right callback.
    second.die();
    EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular), up(kDedicated), down(kDedicated)));
    ASSERT_EQ(quality.agents().size(), 1U);
    EXPECT_EQ(quality.agents()[0].key.profileName, "first");

    first.releaseNetwork(kCellular);
    first.unwatchProfile("first");
    EXPECT_THAT(takeRequests(), ElementsAre(down(kCellular)));
    EXPECT_THAT(quality.agents(), IsEmpty());
}

TEST_F(NetworkRequestsTest, ACookieLastsUntilItsLastRegistrationEndsByRequestOrByDeath) {
    for (const bool dies : {false, true}) {
        ApiClient client(kCookie);
        client.requestNetwork(kCellular);
        client.requestNetwork(kDedicated);
        client.releaseNetwork(kCellular);
        // The repeated release must not count against the registrations that still use the cookie,
        // and neither may the end of the net config watch below: the dedicated network and the
        // profile depend on the cookie until the end.
        client.releaseNetwork(kCellular);
        client.watchNetConfig();
        client.watchProfile("voice");
        client.unwatchNetConfig();
        EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular), up(kDedicated), down(kCellular)));
        EXPECT_EQ(quality.agents().size(), 1U);

        if (dies) {
            client.die();
        } else {
            client.releaseNetwork(kDedicated);
            client.unwatchProfile("voice");
        }
        EXPECT_THAT(takeRequests(), ElementsAre(down(kDedicated)));
        EXPECT_THAT(quality.agents(), IsEmpty());
        EXPECT_EQ(client.netReqCallback()->deathLinkCount(), 0U);
        EXPECT_EQ(client.netCfgCallback()->deathLinkCount(), 0U);
    }
}

TEST_F(NetworkRequestsTest, ADeathFreesEveryCookieOfTheCallback) {
    ApiClient client(kCookie);
    client.requestNetwork(kCellular);
    // Registers the same callback under a second cookie, 0x2b, by calling the service directly.
    ApiClient::call([&] {
        client.service()->regNetRequestChange(client.netReqCallback(), kCookie + 1, kDedicated);
    });
    // This takes the newer link, so the notice will carry the cookie that is no longer in use.
    client.releaseNetwork(kCellular);
    client.die();
    EXPECT_THAT(takeRequests(),
                ElementsAre(up(kCellular), up(kDedicated), down(kCellular), down(kDedicated)));

    // The successor takes 0x2b, which the dead client still held. Its requests can come and go as
    // usual only if that cookie has been freed.
    ApiClient successor(kCookie + 1);
    successor.requestNetwork(kCellular);
    successor.releaseNetwork(kCellular);
    EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular), down(kCellular)));
}

TEST_F(NetworkRequestsTest, ACallbackWhoseDeathIsToldAtOnceStallsNoRegistration) {
    const ApiClient client;
    const auto netCfg = android::sp<DeadNetCfgCallback>::make();
    const auto netReq = android::sp<DeadNetReqCallback>::make();
    const android::sp<hal::api::IApiService> api = client.service();
    // The pointers are captured by value, so a call that hangs keeps its callback alive on the
    // abandoned thread. A hang ends the test at once, before further calls can get stuck behind
    // it.
    ASSERT_TRUE(returnsInTime([=] { api->regNetConfigChange(netCfg, kCookie); }));
    ASSERT_TRUE(returnsInTime([=] { api->regNoninternetService(netCfg, kCookie + 1, {"voice"}); }));
    ASSERT_TRUE(returnsInTime([=] { api->regNetRequestChange(netReq, kCookie, kCellular); }));
    EXPECT_EQ(netCfg->notices, 2);
    EXPECT_EQ(netReq->notices, 1);
}

TEST_F(NetworkRequestsTest, AnInvalidNetworkChangesNothing) {
    ApiClient client;
    client.requestNetwork(kCellular);
    // One network fails on its RAT, the other on its slot, where 3 is the highest valid number.
    // Three calls for each make the six log lines. The valid registration must survive them,
    // although the invalid releases come from the same client.
    for (const Network invalid : {Network{Rat::IWLAN, Slot::FIRST}, Network{Rat::WWAN, Slot{4}}}) {
        client.requestNetwork(invalid);
        client.queryNetwork(invalid);
        client.releaseNetwork(invalid);
    }
    EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular)));
    EXPECT_EQ(log.count("Error: transpose for NetRequestInfo failed"), 6U);

    client.releaseNetwork(kCellular);
    EXPECT_THAT(takeRequests(), ElementsAre(down(kCellular)));
}

TEST_F(NetworkRequestsTest, NullCallbacksAndUnknownCookiesLeaveTheCookieFree) {
    // A known result gives the query with the null callback something it would have to deliver.
    reportConnected(kCellular);
    ApiClient client(kCookie);
    ApiClient::call([&] {
        client.service()->regNetConfigChange(nullptr, kCookie);
        client.service()->regNoninternetService(nullptr, kCookie, {"voice"});
        client.service()->regNetRequestChange(nullptr, kCookie, kCellular);
        client.service()->getNetRequestInfo(nullptr, kCellular);
    });
    client.unwatchNetConfig();
    client.unwatchProfile("voice");
    client.releaseNetwork(kCellular);
    EXPECT_THAT(takeRequests(), IsEmpty());
    EXPECT_THAT(quality.agents(), IsEmpty());
    // One line for each of the three withdrawals: none of the null registrations may have tied a
    // callback to the cookie, which the client can then use as usual.
    EXPECT_EQ(log.count("no callback mapped with cookie 0x2a"), 3U);

    client.requestNetwork(kCellular);
    client.releaseNetwork(kCellular);
    EXPECT_THAT(takeRequests(), ElementsAre(up(kCellular), down(kCellular)));
}

TEST_F(NetworkRequestsTest, ANullRequestIsRefused) {
    const InProcessClient client;
    service.registerForNetRequestChange(client.id, nullptr);
    service.sendCachedNetRequestNotification(client.id, nullptr);
    service.deregisterForNetRequestChange(client.id, nullptr);
    EXPECT_THAT(takeRequests(), IsEmpty());
    EXPECT_EQ(log.count("Error: network request is NULL"), 3U);
}

TEST_F(NetworkRequestsTest, AMalformedCommandIsLoggedAndDropped) {
    apiCore.enqueueCasEvent(CAS_START_NONINTERNET_SERVICE, {});
    apiCore.enqueueCasEvent(CAS_START_NETWORK_REQUEST_SIGNAL, {}, CliProfileInfo{"voice"});
    apiCore.enqueueCasEvent(CAS_START_ALL_BROADCAST, {});
    VekApiServiceImpl::handleCasEvent(&apiCore, nullptr);
    // The commands wait in a queue until this settles, so the log can be checked only afterwards.
    // The first command lacks a profile, the second has a profile in place of a network, and the
    // third is one that the handler does not know.
    EXPECT_THAT(takeRequests(), IsEmpty());
    for (const char* line : {"pCliProfileInfo is null", "pCliNetRequestInfo is null",
                             "Unknown command ID 1001 received", "vekPtr or eventInfo is null"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

}  // namespace
