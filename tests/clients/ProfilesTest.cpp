// WLAN quality profiles, with an agent or with RSSI offload.
#include "ClientServiceFixture.h"

using hal::api::WQEQuality;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using AgentState = sim::QualityEvaluator::AgentState;
using Fault = sim::QualityEvaluator::Fault;
using Offload = sim::Framework::RssiOffloadRequest;

constexpr WqeResult kGood = {WLAN_QUALITY_GOOD, WQE_RESULT_CONCLUDED};
constexpr WqeResult kBad = {WLAN_QUALITY_BAD, WQE_RESULT_CONCLUDED_CQE_FAILED_RSSI};

using ProfilesTest = ClientServiceFixture;

TEST_F(ProfilesTest, ItsClientsHearEachNewVerdictWithTheCurrentWlanConfiguration) {
    // The agent is given all 44 characters, while the record for a client holds the first 19,
    // "a-profile-with-a-na". Cutting the name must not log the truncation message.
    const std::string name = "a-profile-with-a-name-too-long-for-any-field";
    ApiClient client;
    ApiClient bystander;
    client.watchProfile(name);
    bystander.watchProfile("other");
    settle();
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", name, {1, 1}}, 1},
                                              AgentState{{"ROW", "other", {1, 1}}, 1}));

    makeWlanTheDefault();
    // The repeated good verdict is dropped, so three reports give two records. None comes from
    // WLAN becoming the default either: watching a profile does not bring the general WLAN news.
    for (const WqeResult result : {kGood, kGood, kBad}) {
        quality.report(name, result);
    }
    const auto heard = client.wlanConfigs().takeAll();
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0].profileType, name.substr(0, 19));
    EXPECT_EQ(heard[0].ssid, Framework::connectedWlan().ssid);
    EXPECT_EQ(heard[0].netCfg.ipV4Addr, Framework::connectedWlan().ipAddr);
    EXPECT_EQ(heard[0].state, hal::constants::NetworkState::UNKNOWN);
    EXPECT_TRUE(heard[0].netCfg.isConnected && heard[0].netCfg.isChange);
    EXPECT_EQ(heard[1].netCfg.type.rat, Rat::NONE);
    EXPECT_EQ(heard[1].wqeResult.quality, WQEQuality::BAD);
    EXPECT_EQ(toInt(heard[1].wqeResult.reason), kBad.reason);
    EXPECT_TRUE(bystander.wlanConfigs().empty());
    EXPECT_FALSE(log.contains("String too long. Truncated!"));

    client.unwatchProfile(name);
    settle();
    EXPECT_EQ(quality.agents().size(), 1U);
}

TEST_F(ProfilesTest, ClientsShareAnAgentOnlyWhenOperatorAndOverridesAgreeToo) {
    InProcessClient first;
    InProcessClient second;
    service.registerForNoninternetService(first.id, "voice");
    service.registerForNoninternetService(second.id, "voice");
    // Name, operator and overrides together select the agent. The first client therefore uses
    // three of them and shares only the one with ROW and {1, 1}.
    service.registerForWifiNotification(first.id, "voice", {-60, -80}, "ROW", nullptr, nullptr);
    service.registerForWifiNotification(first.id, "voice", {}, "Acme", nullptr, nullptr);
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "voice", {1, 1}}, 2},
                                              AgentState{{"ROW", "voice", {-60, -80}}, 1},
                                              AgentState{{"Acme", "voice", {1, 1}}, 1}));

    // A call ends only the profile that matches completely. The second takes the {-60, -80} agent
    // along because no other client used it, while the last two match nothing. The 2 of the shared
    // agent does not fall when the first client leaves.
    service.deregisterForNoninternetService(first.id, "voice");
    service.deregisterForNoninternetService(first.id, "voice", "ROW", {-60, -80});
    service.deregisterForNoninternetService(first.id, "voice", "Nobody", {});
    service.deregisterForNoninternetService(first.id, "unknown");
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "voice", {1, 1}}, 2},
                                              AgentState{{"Acme", "voice", {1, 1}}, 1}));
}

TEST_F(ProfilesTest, AKnownVerdictIsReplayedToALaterClientOnlyInProcess) {
    InProcessClient clients[3];
    service.registerForNoninternetService(clients[0].id, "voice");
    service.registerForNoninternetService(clients[1].id, "voice");
    EXPECT_THAT(clients[1].records, IsEmpty());
    quality.report("voice", kGood);

    ApiClient remote;
    remote.watchProfile("voice");
    settle();
    service.registerForNoninternetService(clients[2].id, "voice");
    // Each has one record, but not by the same way: the first two from the verdict itself, the
    // third from the replay on joining. The remote client joined after the verdict too and hears
    // nothing.
    for (const InProcessClient& client : clients) {
        ASSERT_EQ(client.records.size(), 1U);
        EXPECT_EQ(client.records[0].wqeResult.quality, WLAN_QUALITY_GOOD);
    }
    EXPECT_TRUE(remote.wlanConfigs().empty());
}

TEST_F(ProfilesTest, ADeadClientLeavesEveryProfileAndTakesTheUnsharedOnesAlong) {
    ApiClient client;
    ApiClient survivor;
    for (const char* name : {"a", "b", "c", "d"}) {
        client.watchProfile(name);
    }
    // Sharing c keeps that profile while a, b and d go with the dead client. They lie on both
    // sides of c, so the walk must go on correctly after removing a profile as well as after
    // keeping one.
    survivor.watchProfile("c");
    client.die();
    settle();
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "c", {}}, 2}));

    // A verdict after the death shows that the dead callback has left the shared profile, since a
    // send to it would be logged as failed.
    quality.report("c", kGood);
    EXPECT_EQ(survivor.wlanConfigs().size(), 1U);
    EXPECT_FALSE(log.contains("with status fail"));
}

TEST_F(ProfilesTest, ADeadClientIsLetGoWhateverTheHostDoesWhileItLeavesItsProfiles) {
    ApiClient client;
    client.watchNetConfig();
    client.watchProfile("a");
    client.watchProfile("c");
    InProcessClient other;
    service.registerForNoninternetService(other.id, "b");
    settle();

    // When the first agent goes, the host signs the dead client up again and ends the next
    // profile, which the walk over the profiles has not reached yet.
    quality.whileDestroying = [&, isFirst = true]() mutable {
        // Ending profile b below destroys its agent and so runs this hook again from within
        // itself. The flag is already cleared by then, so the nested call returns at once. It
        // lives in the lambda, which is why that is mutable.
        if (!std::exchange(isFirst, false)) {
            return;
        }
        const _CasApiCbUnion callback(
            android::sp<hal::api::INetCfgCallback>(client.netCfgCallback()));
        // Puts the callback back on the list after its death has been noticed. If the client were
        // dropped from that list first and from the profiles afterwards, this entry would stay and
        // keep a reference.
        service.registerForWlanNetConfigChange(CasClientCb::overHidl(callback));
        service.deregisterForNoninternetService(other.id, "b");
    };
    client.die();
    settle();
    EXPECT_THAT(quality.agents(), IsEmpty());
    // The client's own reference and the one asked for here: the daemon holds none.
    EXPECT_EQ(client.netCfgCallback()->getStrongCount(), 2);
}

TEST_F(ProfilesTest, ClientsMayLeaveDuringAVerdictAndThoseWhoStayStillHearIt) {
    InProcessClient leaver;
    InProcessClient evicted;
    InProcessClient stayer;
    for (const InProcessClient* client : {&leaver, &evicted, &stayer}) {
        service.registerForNoninternetService(client->id, "voice");
    }
    ApiClient remote;
    remote.watchProfile("voice");
    settle();

    // The leaver joined first, so it is told first and ends its own registration and that of a
    // client whose turn has not come. The evicted one must then hear nothing, and the two after it
    // must not be skipped.
    leaver.reaction = [&] {
        service.deregisterForNoninternetService(leaver.id, "voice");
        service.deregisterForNoninternetService(evicted.id, "voice");
    };
    quality.report("voice", kGood);
    EXPECT_EQ(leaver.records.size(), 1U);
    EXPECT_THAT(evicted.records, IsEmpty());
    EXPECT_EQ(stayer.records.size(), 1U);
    EXPECT_EQ(remote.wlanConfigs().size(), 1U);
}

TEST_F(ProfilesTest, TheLastClientMayEndTheProfileFromAVerdictOrFromItsReplay) {
    InProcessClient client;
    const auto leave = [&] { service.deregisterForAllNetConfig(client.id); };

    service.registerForNoninternetService(client.id, "voice");
    client.reaction = leave;
    // The profile loses its last client, and with it its agent, while the verdict of that very
    // agent is still being passed on. Nothing on the way back may use the profile any more.
    quality.report("voice", kGood);
    EXPECT_THAT(quality.agents(), IsEmpty());

    client.reaction = [] {};
    service.registerForNoninternetService(client.id, "voice");
    quality.report("voice", kGood);
    client.reaction = leave;
    // Registering again replays the known verdict, and the reaction to it ends the profile inside
    // the registration. The three records are the first verdict, the second verdict and this
    // replay. The profile made anew in between replayed nothing, so a verdict does not outlive its
    // profile.
    service.registerForNoninternetService(client.id, "voice");
    EXPECT_EQ(client.records.size(), 3U);
    EXPECT_THAT(quality.agents(), IsEmpty());
}

TEST_F(ProfilesTest, AVerdictGivenOnTheSpotReachesTheFirstClientWhoMayLeaveAtOnce) {
    // With this set, the verdict comes while the first client is still registering, so the client
    // must already belong to the profile or it would miss it. The in-process client below even
    // leaves again before its registration has returned.
    quality.setFirstResult(kGood);
    ApiClient remote;
    remote.watchProfile("video");
    settle();
    const auto heard = remote.wlanConfigs().takeAll();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].wqeResult.quality, WQEQuality::GOOD);

    InProcessClient leaver;
    leaver.reaction = [&] { service.deregisterForNoninternetService(leaver.id, "voice"); };
    service.registerForNoninternetService(leaver.id, "voice");
    EXPECT_EQ(leaver.records.size(), 1U);
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "video", {}}, 1}));
}

TEST_F(ProfilesTest, ANullProfileIsRefusedAndNotTakenForTheEmptyName) {
    InProcessClient client;
    // The empty name is a valid profile of its own. If null were read as empty, the calls below
    // would join this profile or end it.
    service.registerForNoninternetService(client.id, "");

    service.registerForNoninternetService(client.id, nullptr);
    service.registerForNoninternetServiceTalpiInternal(client.id, nullptr, "Acme", {});
    service.deregisterForNoninternetService(client.id, nullptr);
    service.deregisterForNoninternetServiceTalpiInternal(client.id, nullptr, "ROW", {});
    service.deregisterForNoninternetService(client.id, nullptr, "ROW", {});
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "", {}}, 1}));
    EXPECT_TRUE(framework->rssiOffloadRequests().empty());
    EXPECT_EQ(log.count("Error: profile is NULL"), 4U);
    EXPECT_TRUE(log.contains("Cannot find request during deregister for profile (null)"));
}

TEST_F(ProfilesTest, WithoutAnAgentOrAnImplementationNothingIsRegistered) {
    InProcessClient client;
    quality.setFault(Fault::CREATES_NO_AGENT);
    // Covers both ways to have no agent: an implementation that yields none, and no implementation
    // at all. The log is cleared for each, so that the messages of one cannot stand in for those
    // of the other.
    VekCdeCas withoutImplementation(vek.getTimer(), vek.getCom(), nullptr);
    for (VekCdeCas* tried : {&service, &withoutImplementation}) {
        log.clear();
        tried->registerForNoninternetService(client.id, "voice");
        tried->registerForInternetService();
        tried->updateResult("voice", "ROW", {}, kGood);
        tried->deregisterForInternetService();
        EXPECT_TRUE(log.contains("failed to create WQE Agent!"));
        EXPECT_TRUE(log.contains("failed to create internet WQE Agent!"));
        EXPECT_THAT(client.records, IsEmpty());
    }
}

TEST_F(ProfilesTest, TheInternetProfileHasOneAgentHoweverOftenItIsRegistered) {
    service.registerForInternetService();
    service.registerForInternetService();
    // The internet profile is registered without a client, hence the 0. The second call of each
    // pair changes nothing.
    EXPECT_THAT(quality.agents(), ElementsAre(AgentState{{"ROW", "profile-internet", {}}, 0}));
    service.deregisterForInternetService();
    service.deregisterForInternetService();
    EXPECT_THAT(quality.agents(), IsEmpty());
    EXPECT_EQ(log.count("destroying wqeAgent is"), 1U);
}

TEST_F(ProfilesTest, RssiOffloadStartsWithCheckedThresholdsAndStopsAfterTheLastClient) {
    // Each pair holds the thresholds asked for and those sent. The two are checked one by one, and
    // a value that fails becomes 0: -120 and -9 fail in the first place, -100 and 2 in the second,
    // while 1 passes in both. So {-120, 1} is sent as {0, 1}.
    const std::pair<_CQEClientOverrides, _CQEClientOverrides> cases[] = {
        {{-10, -99}, {-10, -99}}, {{-120, 1}, {0, 1}}, {{1, -100}, {1, 0}}, {{-9, 2}, {0, 0}}};
    InProcessClient first;
    InProcessClient second;
    for (const auto& [given, sent] : cases) {
        service.registerForNoninternetServiceTalpiInternal(first.id, "video-calls", "Acme", given);
        service.registerForNoninternetServiceTalpiInternal(second.id, "video-calls", "Acme", given);
        // One client remains after this, so just the start has been requested, once for both. The
        // name is cut to ten characters on the way, from video-calls to video-call.
        service.deregisterForNoninternetServiceTalpiInternal(first.id, "video-calls", "Acme",
                                                             given);
        EXPECT_THAT(framework->rssiOffloadRequests().takeAll(),
                    ElementsAre(Offload{true, {"video-call", "Acme", sent.high, sent.low}}));

        service.deregisterForNoninternetServiceTalpiInternal(second.id, "video-calls", "Acme",
                                                             given);
        EXPECT_THAT(framework->rssiOffloadRequests().takeAll(),
                    ElementsAre(Offload{false, {"video-call", "Acme", 1, 1}}));
    }
    EXPECT_THAT(quality.agents(), IsEmpty());
    // Each start is announced in the log; no stop is.
    EXPECT_EQ(log.count("sending unsolicited message. fd:0 type:REQUEST_START_RSSI_OFFLOAD (3)"),
              std::size(cases));
    EXPECT_EQ(log.count("sending unsolicited message. fd:"), std::size(cases));
    // The profile is gone before the framework is asked to stop watching for it.
    std::string steps;
    for (const auto& line : log.diagLines()) {
        if (line.text.find("wqeProfile dtor") != std::string::npos) {
            steps += 'd';
        } else if (line.text.find("Call requestRssiOffload") != std::string::npos) {
            steps += 'r';
        }
    }
    // Each of the four cases adds rdr: the start request, the end of the profile and the stop
    // request.
    EXPECT_EQ(steps, "rdrrdrrdrrdr");
}

TEST_F(ProfilesTest, AProfileGivesUpWhatItHoldsWhicheverDeregistrationEndsIt) {
    InProcessClient client;
    service.registerForNoninternetService(client.id, "voice");
    // Each profile in this test is ended by the other kind of call. What has to be given up
    // depends on how it was registered: an agent here, with no request to the framework, and a
    // running offload below.
    service.deregisterForNoninternetServiceTalpiInternal(client.id, "voice", "ROW", {});
    EXPECT_THAT(quality.agents(), IsEmpty());
    EXPECT_TRUE(framework->rssiOffloadRequests().empty());

    service.registerForNoninternetServiceTalpiInternal(client.id, "voice", "ROW", {});
    service.deregisterForNoninternetService(client.id, "voice");
    EXPECT_THAT(
        framework->rssiOffloadRequests().takeAll(),
        ElementsAre(Offload{true, {"voice", "ROW", 1, 1}}, Offload{false, {"voice", "ROW", 1, 1}}));
}

TEST_F(ProfilesTest, TheLastClientToLeaveEndsTheCacheThenTheProfileAndOnlyThenTheOffload) {
    struct Case {
        const char* form;
        void (*join)(VekCdeCas&, const CasClientCb&);
        void (*leave)(VekCdeCas&, const CasClientCb&);
        std::string steps;
    };
    // The steps use the letters of the marks below: acpe is agent, cache, profile, erasure, and
    // cpre has no agent but asks for the offload to stop between the end of the profile and the
    // erasure.
    const Case cases[] = {
        {"with an agent",
         [](VekCdeCas& cas, const CasClientCb& id) {
             cas.registerForNoninternetService(id, "voice");
         },
         [](VekCdeCas& cas, const CasClientCb& id) {
             cas.deregisterForNoninternetService(id, "voice");
         },
         "acpe"},
        {"with RSSI offload",
         [](VekCdeCas& cas, const CasClientCb& id) {
             cas.registerForNoninternetServiceTalpiInternal(id, "voice", "ROW", {});
         },
         [](VekCdeCas& cas, const CasClientCb& id) {
             cas.deregisterForNoninternetServiceTalpiInternal(id, "voice", "ROW", {});
         },
         "cpre"},
    };
    const std::pair<std::string_view, char> marks[] = {
        {"destroying wqeAgent is", 'a'},
        {"deleting networkcache for profile voice", 'c'},
        {"wqeProfile dtor , clear fds.", 'p'},
        {"Call requestRssiOffload", 'r'},
        {" fds is empty, WqeProfile is erased.", 'e'},
    };
    InProcessClient client;
    for (const Case& tried : cases) {
        tried.join(service, client.id);
        // Clearing after joining keeps the start request, which logs the same text as the stop,
        // out of the steps.
        log.clear();
        tried.leave(service, client.id);
        std::string steps;
        for (const LogRecorder::DiagLine& line : log.diagLines()) {
            for (const auto& [text, mark] : marks) {
                if (line.text.find(text) != std::string::npos) {
                    steps += mark;
                }
            }
        }
        EXPECT_EQ(steps, tried.steps) << tried.form;
    }
}

TEST_F(ProfilesTest, AnAgentThatOutlivesItsProfileOrTheServiceReportsToNobody) {
    InProcessClient client;
    {
        // This service goes at the end of the block with its profile still registered, while its
        // agent stays with the implementation and can still report.
        VekCdeCas shortLived(vek.getTimer(), vek.getCom(), &quality);
        shortLived.registerForNoninternetService(client.id, "orphan");
    }
    quality.setFault(Fault::DESTROYS_NO_AGENT);
    service.registerForNoninternetService(client.id, "stubborn");
    service.deregisterForNoninternetService(client.id, "stubborn");
    EXPECT_EQ(log.count("destroying wqeAgent is fail"), 1U);

    quality.report("orphan", kGood);
    quality.report("stubborn", kGood);
    // Both verdicts must stop at this message: one agent has lost its service, the other its
    // profile.
    EXPECT_EQ(log.count("cas pointer is NULL."), 2U);
    EXPECT_THAT(client.records, IsEmpty());
}

}  // namespace
