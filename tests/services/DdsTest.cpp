#include "ServicesFixture.h"
#include "runtime/Text.h"
#include "sim/clients/DdsClient.h"

namespace {

using hal::dds::Carrier;
using hal::dds::StatusCode;
using hal::dds::SubscriptionConfig;
using sim::DdsClient;
using sim::ModemFault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using GetResult = DdsClient::GetResult;
using SetResult = DdsClient::SetResult;

constexpr uint32_t kSwitch = 0x58;
constexpr uint32_t kConfigure = 0x59;
constexpr uint32_t kClear = 0x5A;
constexpr uint32_t kLookUp = 0x5B;
constexpr uint32_t kList = 0x5E;

constexpr char kTimerExpired[] = "SubManagerImpl: Timer expired!";

const SetResult kDone{StatusCode::OK};

SetResult failure(std::string reason) {
    return {StatusCode::FAILED, std::move(reason)};
}

SubscriptionConfig app(std::string name) {
    return {std::move(name), {{"89", 1}}, 5};
}

/// The feature is on, and the modem knew one application before the daemon started.
class DdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        modem.dsd.setPreferences(earlier);
        start(modem.dsd);
        client.switchFeature(true);
        awaitEmptyQueue();
        sent();
    }

    /// A registration is queued like any request, and answered while the feature is on.
    static void awaitEmptyQueue() {
        DdsClient probe;
        probe.subscribe();
        ASSERT_TRUE(probe.featureChanges().next());
    }

    /// The manager's requests to the modem since the last look.
    std::vector<uint32_t> sent() {
        daemon.settle();
        std::vector<uint32_t> ids;
        for (const sim::ModemRequest& request : modem.dsd.requests.takeAll()) {
            if (isBetween(request.messageId, kSwitch, kList)) {
                ids.push_back(request.messageId);
            }
        }
        return ids;
    }

    std::optional<SetResult> set(const DdsClient::Preferences& preferences) {
        EXPECT_EQ(client.setPreferences(preferences), StatusCode::OK);
        return client.setResults().next();
    }

    std::optional<GetResult> get() {
        EXPECT_EQ(client.getPreferences(), StatusCode::OK);
        return client.getResults().next();
    }

    /// Leaves a Set with its first application in the modem, which calls for a Restore. `then` runs
    /// before the daemon learns of the failure.
    void breakASet(const std::function<void()>& then = [] {}) {
        modem.dsd.requests.react([this, then, seen = std::make_shared<int>()](const auto& request) {
            const int ordinal = request.messageId == kConfigure ? ++*seen : 0;
            if (ordinal == 1) {
                modem.dsd.fail(kConfigure, ModemFault::TIME_OUT);
            } else if (ordinal == 2) {
                modem.dsd.heal();
                then();
            }
        });
        EXPECT_EQ(set({app("a"), app("b"), app("c")}),
                  failure("Set preference failed for appName b"));
    }

    void indicateCleared() {
        modem.dsd.indicate(kClear, sim::bytesOf(dsd_remove_app_preferences_result_ind_msg_v01{}),
                           DSD_PRIMARY_SUBS);
    }

    void indicateConfigured(const char* name, uint32_t error = 0) {
        dsd_config_app_preferences_result_ind_msg_v01 result{};
        result.result = error;
        copyText(result.app_name, name);
        modem.dsd.indicate(kConfigure, sim::bytesOf(result), DSD_PRIMARY_SUBS);
    }

    const sim::DsdService::Preferences earlier = {{"earlier", {3, {{{0x21}, 9}}}}};
    DdsClient client;
};

TEST_F(DdsTest, ASetClearsTheModemAndConfiguresTheApplicationsInOrderOfName) {
    EXPECT_EQ(set({app("b"), {"b", {{"31026", 4}, {"31026", 1}}, 7}, app("a")}), kDone);

    const std::vector<sim::ModemRequest> requests = modem.dsd.requests.takeAll();
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[0].messageId, kClear);
    EXPECT_EQ(requests[1].bytes.at(0), 'a');
    EXPECT_EQ(requests[2].bytes, sim::message(588, {{0, {'b'}},
                                                    {256, {1}},
                                                    {260, {1}},
                                                    {264, {3}},
                                                    {268, {0x13, 0x20, 0xF6}},
                                                    {278, {10}},
                                                    {584, {1}},
                                                    {586, {7}}}));
    daemon.settle();
    EXPECT_EQ(client.watchedRequests(), 0U);
}

TEST_F(DdsTest, TheLargestListComesBackWholeThroughItsFragments) {
    DdsClient::Preferences apps;
    for (int index = 0; index < 98; ++index) {
        apps.push_back(app("app" + std::to_string(100 + index)));
    }
    apps.push_back({std::string(255, 'z'), {}, 10});
    for (int index = 0; index < 20; ++index) {
        apps.back().carriers.push_back({"0123456789ABCDE00" + std::to_string(100 + index),
                                        static_cast<uint8_t>(1 + index / 2)});
    }
    EXPECT_EQ(set(apps), kDone);
    EXPECT_EQ(get(), (GetResult{StatusCode::OK, apps}));

    client.clearPreferences();
    EXPECT_EQ(get(), GetResult{StatusCode::OK});
}

TEST_F(DdsTest, ABadListIsRefusedBeforeAnythingIsCleared) {
    const SubscriptionConfig bad[] = {
        app(""),
        app(std::string(256, 'a')),
        app({'a', '\0', 'b'}),
        {"a", {{"89", 1}}, 0},
        {"a", {{"89", 1}}, 11},
        {"a", {}, 1},
        {"a", std::vector<Carrier>(21, {"89", 1}), 1},
        {"a", {{"89", 1}, {"", 1}}, 1},
        {"a", {{std::string(21, '1'), 1}}, 1},
        {"a", {{"8F", 1}}, 1},
        {"a", {{"8a", 1}}, 1},
        {"a", {{"89", 0}}, 1},
        {"a", {{"89", 11}}, 1},
    };
    for (const SubscriptionConfig& config : bad) {
        EXPECT_EQ(client.setPreferences({app("good"), config}), StatusCode::INVALID_ARGUMENT)
            << "case " << &config - bad;
    }
    EXPECT_EQ(client.setPreferences({}), StatusCode::INVALID_ARGUMENT);
    EXPECT_EQ(client.setPreferences({100, app("a")}), StatusCode::INVALID_ARGUMENT);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(client.watchedRequests(), 0U);
}

TEST_F(DdsTest, WhileTheFeatureIsOffPreferencesAreLeftAlone) {
    client.switchFeature(false);
    client.clearPreferences();
    EXPECT_EQ(set({app("a")}), failure("Dynamic DDS feature is not eanbled"));
    EXPECT_EQ(get(), GetResult{StatusCode::FAILED});
    EXPECT_THAT(sent(), ElementsAre(kSwitch));
}

TEST_F(DdsTest, OfSwitchesInQuickSuccessionTheLastWins) {
    client.subscribe();
    ASSERT_EQ(client.featureChanges().next(), true);
    daemon.onMainThread([&] {
        client.switchFeature(false);
        client.switchFeature(true);
    });
    EXPECT_EQ(client.featureChanges().next(), false);
    EXPECT_EQ(client.featureChanges().next(), true);
    EXPECT_THAT(sent(), ElementsAre(kSwitch, kSwitch));

    EXPECT_EQ(client.switchFeature(true), StatusCode::OK);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(DdsTest, ASwitchThatTheModemRefusesChangesNothingAndCanBeTriedAgain) {
    modem.dsd.fail(kSwitch, ModemFault::ERROR_RETURN);
    client.switchFeature(false);
    awaitEmptyQueue();
    modem.dsd.heal();

    client.switchFeature(false);
    EXPECT_TRUE(sim::waitUntil([&] { return !modem.dsd.isDynamicSwitchOn(); }));
}

TEST_F(DdsTest, LivingSubscribersHearEachChangeOnceAndMayCallBackIn) {
    DdsClient other;
    client.subscribe();
    client.subscribe();
    other.subscribe();
    ASSERT_EQ(other.featureChanges().next(), true);
    daemon.settle();
    EXPECT_THAT(client.featureChanges().takeAll(), ElementsAre(true, true, true));

    // The call can only be served after the death has been, which needs the list of subscribers.
    client.slotChanges().react([&](uint32_t) {
        other.die();
        client.getPreferences();
    });
    ASSERT_TRUE(modem.dsd.moveDataSubscription(2));
    EXPECT_EQ(client.slotChanges().next(), 1U);
    EXPECT_TRUE(client.getResults().next());

    log.clear();
    client.switchFeature(false);
    EXPECT_EQ(client.featureChanges().next(), false);
    daemon.settle();
    EXPECT_EQ(log.count("Call onFeatureAvailable"), 1U);
}

TEST_F(DdsTest, ARequestThatCannotBeSentFailsAtOnce) {
    modem.dsd.fail(kLookUp, ModemFault::FAILING_RESULT);
    EXPECT_EQ(get(), (GetResult{StatusCode::FAILED, {{"earlier", {}, 0}}}));

    stopModem();
    client.clearPreferences();
    EXPECT_EQ(set({app("a")}), failure("Cannot clear up previous modem preferences"));
    EXPECT_EQ(get(), GetResult{StatusCode::FAILED});
    EXPECT_FALSE(log.contains(kTimerExpired));
}

TEST_F(DdsTest, AConfigurationThatTheModemRefusesIsNotUndone) {
    modem.dsd.failConfiguring("b", 5);
    EXPECT_EQ(set({app("a"), app("b")}), failure("Config appnamebfailed: reason5"));
    awaitEmptyQueue();
    EXPECT_THAT(modem.dsd.preferences(), ElementsAre(Key("a")));
}

TEST_F(DdsTest, ABrokenSetRestoresWhatTheModemHadAtStartUpBeforeTheNextRequest) {
    EXPECT_EQ(set({app("forgotten")}), kDone);
    breakASet([&] { client.getPreferences(); });

    EXPECT_EQ(client.getResults().next(),
              (GetResult{StatusCode::OK, {{"earlier", {{"12", 2}}, 3}}}));
    EXPECT_EQ(modem.dsd.preferences(), earlier);
    EXPECT_FALSE(log.contains(kTimerExpired));
}

TEST_F(DdsTest, ARestoreWithNothingToApplyEndsAfterItsClear) {
    client.clearPreferences();
    EXPECT_EQ(get(), GetResult{StatusCode::OK});
    breakASet();
    awaitEmptyQueue();
    EXPECT_THAT(modem.dsd.preferences(), IsEmpty());
    EXPECT_FALSE(log.contains(kTimerExpired));
}

TEST_F(DdsTest, AFailedClearEndsARestoreOrAClearAtOnceAndASetByItsTimer) {
    breakASet([&] { modem.dsd.failClearing(1); });
    client.clearPreferences();
    awaitEmptyQueue();
    EXPECT_FALSE(log.contains(kTimerExpired));

    EXPECT_EQ(set({app("d")}), failure("Operation Timer expired"));
    EXPECT_THAT(modem.dsd.preferences(), ElementsAre(Key("a")));
}

TEST_F(DdsTest, ARestoreDoesNotWaitForASilentModemForEver) {
    breakASet([&] { modem.dsd.holdResults(); });
    awaitEmptyQueue();
    EXPECT_EQ(log.count(kTimerExpired), 1U);
}

TEST_F(DdsTest, AClearDoesNotWaitForASilentModemForEver) {
    modem.dsd.holdResults();
    client.clearPreferences();
    awaitEmptyQueue();
    EXPECT_EQ(log.count(kTimerExpired), 1U);
}

TEST_F(DdsTest, AGetFailsByItsTimerAndItsLateListHarmsNobody) {
    modem.dsd.holdResults();
    EXPECT_EQ(get(), GetResult{StatusCode::FAILED});
    EXPECT_EQ(log.count(kTimerExpired), 1U);

    modem.dsd.releaseResults();
    ASSERT_TRUE(log.waitFor("processGetAppList comes without Event"));
    EXPECT_EQ(set({app("a")}), kDone);
}

TEST_F(DdsTest, AResultDoesNotReachAnEventThatHasNotStarted) {
    modem.dsd.holdResults();
    client.clearPreferences();
    client.clearPreferences();
    client.setPreferences({app("a")});
    ASSERT_TRUE(modem.dsd.nextRequest(kClear));

    // Both are waiting when the loop goes on, so the second comes between two events.
    daemon.onMainThread([&] {
        indicateCleared();
        indicateCleared();
        standin::awaitUmoCallbacks();
    });
    ASSERT_TRUE(log.waitFor("processClearAppPreferences comes without Event"));
    modem.dsd.releaseResults();
    EXPECT_EQ(client.setResults().next(), kDone);
    EXPECT_THAT(sent(), ElementsAre(kClear, kClear, kConfigure));
}

TEST_F(DdsTest, LateResultsOfEarlierRequestsNeitherCompleteASetNorRepeatItsSteps) {
    modem.dsd.holdResults();
    client.setPreferences({app("a"), app("b")});
    ASSERT_TRUE(modem.dsd.nextRequest(kClear));

    indicateConfigured("a");
    indicateConfigured("b");
    indicateCleared();
    indicateCleared();
    indicateConfigured("a");
    indicateConfigured("a");
    indicateConfigured("stranger");
    indicateConfigured("b", 7);
    EXPECT_EQ(client.setResults().next(), failure("Config appnamebfailed: reason7"));
    EXPECT_THAT(sent(), ElementsAre(kConfigure, kConfigure));
}

TEST_F(DdsTest, ARestartedModemGetsTheSwitchAgainWhileClientsAreServed) {
    stopModem();
    start(modem.dsd);
    EXPECT_THAT(sent(), ElementsAre(kSwitch));
    EXPECT_TRUE(modem.dsd.isDynamicSwitchOn());
    EXPECT_EQ(set({app("a")}), kDone);

    stopModem();
    modem.dsd.fail(kSwitch, ModemFault::NO_ANSWER);
    modem.dsd.start();
    ASSERT_TRUE(modem.dsd.nextRequest(kSwitch));
    EXPECT_EQ(client.switchFeature(true), StatusCode::OK);
    EXPECT_FALSE(log.contains("dds switch(enable = 1) failed")) << "the exchange ended first";
}

TEST_F(DdsTest, TheRequestsOfADeadClientRunUnansweredAndItsNewOnesAreRefused) {
    DdsClient doomed;
    daemon.onMainThread([&] {
        doomed.setPreferences({app("a")});
        doomed.getPreferences();
        doomed.subscribe();
        doomed.die();
        EXPECT_THAT(
            (std::vector{doomed.switchFeature(false), doomed.setPreferences({}),
                         doomed.getPreferences(), doomed.clearPreferences(), doomed.subscribe()}),
            testing::Each(StatusCode::FAILED));
    });
    EXPECT_EQ(get(), (GetResult{StatusCode::OK, {app("a")}}));
    EXPECT_EQ(log.count("preference callback with cookie"), 2U);
}

TEST_F(DdsTest, RequestsWithEmptyCallbacksAreCarriedOut) {
    EXPECT_EQ(client.manager()->registerForDynamicSubChanges(nullptr), StatusCode::OK);
    EXPECT_EQ(client.manager()->setAppPreferences({app("a")}, nullptr), StatusCode::OK);
    EXPECT_EQ(client.manager()->getAppPreferences(nullptr), StatusCode::OK);
    awaitEmptyQueue();
    EXPECT_THAT(sent(), ElementsAre(kClear, kConfigure, kList, kLookUp));
}

}  // namespace
