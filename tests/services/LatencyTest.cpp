#include <string>

#include "ServicesFixture.h"
#include "sim/clients/LatencyClient.h"
#include "sim/framework/Framework.h"
#include "umo/WdsRecords.h"

namespace {

using hal::latency1::Level;
using hal::latency2::Config;
using hal::latency2::Radio;
using hal::latency2::SlotId;
using hal::latency2::StatusCode;
using sim::GrantedLevels;
using sim::LatencyClientV1;
using sim::LatencyClientV2;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using enum hal::latency1::Level;

Config wish(SlotId slot, Level uplink, Level downlink, bool extension = false) {
    return {Radio::WWAN, slot, uplink, downlink, extension};
}

GrantedLevels granted(Level uplink, Level downlink) {
    return {uplink, downlink, StatusCode::OK};
}

class LatencyTest : public ServicesFixture {
protected:
    void SetUp() override {
        // It is through DSD that the daemon notices a restart.
        start(modem.dsd);
        start(modem.wds);
        ASSERT_THAT(sent(), ElementsAre("priority off"));
    }

    void moveDefaultData(int subscription) {
        framework.reportWwan(
            sim::Framework::connectedWwan(static_cast<sim::Framework::Slot>(subscription)));
        daemon.settle();
    }

    /// What the modem has been told since the last look, such as "2: 4/6 extended".
    std::vector<std::string> sent() {
        daemon.settle();
        std::vector<std::string> settings;
        for (const sim::ModemRequest& request : modem.wds.requests.takeAll()) {
            if (request.messageId == WDS_SET_DATA_LOW_LATENCY_MODE_REQ) {
                settings.push_back(describe(request));
            }
        }
        return settings;
    }

    static std::string describe(const sim::ModemRequest& request) {
        const auto mode = sim::recordOf<wds_set_data_low_latency_mode_req_msg_v01>(request.bytes);
        std::string text;
        if (mode.uplink_valid) {
            text = std::to_string(request.subscription.value_or(0)) + ": " +
                   std::to_string(mode.uplink) + "/" + std::to_string(mode.downlink) +
                   (mode.connection_extension ? " extended" : "");
        }
        if (mode.prioritize_default_data_valid) {
            text += text.empty() ? "priority " : ", priority ";
            text += mode.prioritize_default_data ? "on" : "off";
        }
        return text;
    }

    sim::Framework framework;
    LatencyClientV2 client;
};

TEST_F(LatencyTest, AWishReachesTheModemBoundToItsSubscription) {
    EXPECT_EQ(client.setLevel(wish(SlotId::SECOND, L3, L2, true)), granted(L3, L2));
    daemon.settle();

    std::vector<std::pair<uint32_t, sim::Bytes>> messages;
    for (const sim::ModemRequest& request : modem.wds.requests.takeAll()) {
        messages.emplace_back(request.messageId, request.bytes);
    }
    const sim::Bytes levels =
        sim::message(20, {{0, {1}}, {4, {3}}, {8, {1}}, {12, {2}}, {18, {1, 1}}});
    EXPECT_THAT(messages, ElementsAre(testing::Pair(0xAF, sim::Bytes{2, 0, 0, 0}),
                                      testing::Pair(0xE1, levels),
                                      testing::Pair(0xAF, sim::Bytes{255, 0, 0, 0})));
}

TEST_F(LatencyTest, ClientsOfBothVersionsGetTheHighestOfTheirWishes) {
    moveDefaultData(2);
    LatencyClientV1 old;
    LatencyClientV2 other;

    EXPECT_EQ(old.setLevel(L4, L4), granted(L4, L4));
    EXPECT_THAT(sent(), ElementsAre("2: 4/4"));
    EXPECT_EQ(client.setLevel(wish(SlotId::SECOND, L2, L6, true)), granted(L4, L6));
    EXPECT_THAT(sent(), ElementsAre("2: 4/6 extended"));
    EXPECT_EQ(other.setLevel(wish(SlotId::DEFAULT_DATA, L3, L3)), granted(L4, L6));
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(other.setLevel(wish(SlotId::FIRST, L2, L1)), granted(L2, L1));
    EXPECT_THAT(sent(), ElementsAre("1: 2/1"));
    EXPECT_EQ(old.setLevel(L1, L1), granted(L3, L6));
    EXPECT_THAT(sent(), ElementsAre("2: 3/6 extended"));
}

TEST_F(LatencyTest, WishesOutOfRangeAreHandedBackAndChangeNothing) {
    moveDefaultData(1);
    for (const Config& bad : {wish(SlotId::FIRST, Level{0}, L2), wish(SlotId::FIRST, L2, Level{7}),
                              wish(SlotId{-2}, L2, L2), wish(SlotId{3}, L2, L2)}) {
        EXPECT_EQ(client.setLevel(bad),
                  (GrantedLevels{bad.uplink, bad.downlink, StatusCode::INVALID_ARGUMENT}));
    }
    LatencyClientV1 old;
    EXPECT_EQ(old.setLevel(L5, L2), (GrantedLevels{L5, L2, StatusCode::INVALID_ARGUMENT}));
    EXPECT_EQ(old.setLevel(L4, L4, Radio{2}), granted(L1, L1));
    EXPECT_TRUE(log.contains("Invalid Radio type passed: 2"));

    EXPECT_EQ(old.setLevel(L1, L1), granted(L1, L1));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(LatencyTest, WlanWishesAreMergedButNeverSent) {
    moveDefaultData(1);
    LatencyClientV1 old;
    EXPECT_EQ(old.setLevel(L3, L1, Radio::WLAN), granted(L3, L1));
    EXPECT_EQ(client.setLevel({Radio::WLAN, SlotId::DEFAULT_DATA, L1, L5}), granted(L3, L5));
    EXPECT_EQ(client.setLevel({Radio::WLAN, SlotId::SECOND, L6, L6}), granted(L1, L1));
    EXPECT_EQ(client.setLevel(wish(SlotId::FIRST, L1, L1)), granted(L1, L1));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(LatencyTest, AWishMadeBeforeDefaultDataIsKnownWaitsForTheNextChange) {
    LatencyClientV1 old;
    EXPECT_EQ(old.setLevel(L4, L1), granted(L4, L1));
    EXPECT_EQ(client.setLevel(wish(SlotId::DEFAULT_DATA, L2, L2)), granted(L4, L2));
    moveDefaultData(1);
    EXPECT_THAT(sent(), IsEmpty());

    EXPECT_EQ(client.setLevel(wish(SlotId::FIRST, L1, L3)), granted(L4, L3));
    EXPECT_THAT(sent(), ElementsAre("1: 4/3"));
}

TEST_F(LatencyTest, EverySlotThatChangedBeforeOneWakeUpIsSent) {
    daemon.onMainThread([&] {
        client.setLevel(wish(SlotId::THIRD, L3, L3));
        client.setLevel(wish(SlotId::FIRST, L2, L2));
        client.setLevel(wish(SlotId::FIRST, L5, L5));
        client.setLevel({Radio::WLAN, SlotId::DEFAULT_DATA, L4, L4});
    });
    EXPECT_THAT(sent(), ElementsAre("1: 5/5", "3: 3/3"));
}

TEST_F(LatencyTest, WishesForDefaultDataMoveWithItAndTheOldSlotStartsAfresh) {
    moveDefaultData(1);
    client.setLevel(wish(SlotId::DEFAULT_DATA, L4, L4));
    client.prioritizeDefaultData(true);
    sent();

    moveDefaultData(2);
    EXPECT_THAT(sent(), ElementsAre("1: 1/1, priority off", "2: 4/4", "priority on"));

    client.setLevel(wish(SlotId::FIRST, L4, L4));
    EXPECT_THAT(sent(), ElementsAre("1: 4/4"));
}

TEST_F(LatencyTest, AWishForTheOldSlotItselfSurvivesTheMoveOfDefaultData) {
    moveDefaultData(1);
    client.setLevel(wish(SlotId::DEFAULT_DATA, L4, L4));
    client.setLevel(wish(SlotId::FIRST, L2, L3, true));
    sent();

    moveDefaultData(3);
    EXPECT_THAT(sent(),
                ElementsAre("1: 1/1, priority off", "1: 2/3 extended", "3: 4/4", "priority off"));
}

TEST_F(LatencyTest, AMoveOfDefaultDataByWayOfNoneIsAMoveFromTheLastSubscription) {
    moveDefaultData(1);
    client.setLevel(wish(SlotId::DEFAULT_DATA, L4, L4));
    client.setLevel(wish(SlotId::FIRST, L2, L3, true));
    client.prioritizeDefaultData(true);
    sent();

    moveDefaultData(0);
    moveDefaultData(1);
    EXPECT_THAT(sent(), IsEmpty());

    moveDefaultData(0);
    EXPECT_THAT(sent(), IsEmpty());
    moveDefaultData(2);
    EXPECT_THAT(sent(),
                ElementsAre("1: 1/1, priority off", "1: 2/3 extended", "2: 4/4", "priority on"));

    stopModem();
    start(modem.wds);
    EXPECT_THAT(sent(), ElementsAre("1: 2/3 extended", "2: 4/4", "priority on"));
}

TEST_F(LatencyTest, OnlyAConnectedNetworkOfAKnownSubscriptionMovesDefaultData) {
    moveDefaultData(1);
    daemon.onMainThread([&] {
        for (const VekSrmWwanStateEventData report :
             {VekSrmWwanStateEventData{state_connected, vek_slot_type{4}},
              {state_connected, vek_slot_type{-1}},
              {state_disconnected, slot_second}}) {
            daemon.vek().getSrm().dispatchEvent(SRM_WWAN_SLOT_STATE_EVENT, &report);
        }
    });
    client.setLevel(wish(SlotId::DEFAULT_DATA, L2, L2));
    EXPECT_THAT(sent(), ElementsAre("1: 2/2"));
}

TEST_F(LatencyTest, PriorityLastsUntilTheLastClientWithdrawsOrDies) {
    LatencyClientV1 old;
    EXPECT_EQ(old.prioritizeDefaultData(true), StatusCode::OK);
    EXPECT_THAT(sent(), ElementsAre("priority on"));
    client.prioritizeDefaultData(true);
    old.prioritizeDefaultData(false);
    EXPECT_THAT(sent(), IsEmpty());
    client.prioritizeDefaultData(false);
    EXPECT_THAT(sent(), ElementsAre("priority off"));

    old.prioritizeDefaultData(true);
    client.prioritizeDefaultData(true);
    old.die();
    daemon.settle();
    EXPECT_TRUE(modem.wds.prioritizesDefaultData());
    client.die();
    daemon.settle();
    EXPECT_FALSE(modem.wds.prioritizesDefaultData());
}

TEST_F(LatencyTest, ADeadClientsWishesAreWithdrawnAndItsLastCallsCountForNobody) {
    LatencyClientV2 tokenless(LatencyClientV2::Token::EMPTY);
    tokenless.setLevel(wish(SlotId::FIRST, L2, L2));
    client.setLevel(wish(SlotId::FIRST, L6, L1));
    client.setLevel(wish(SlotId::SECOND, L5, L5, true));
    sent();

    client.die();
    EXPECT_THAT(sent(), ElementsAre("1: 2/2", "2: 1/1", "3: 1/1"));

    EXPECT_EQ(client.setLevel(wish(SlotId::FIRST, L6, L6)), granted(L2, L2));
    client.prioritizeDefaultData(true);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(LatencyTest, ARestartedModemIsToldWhatDiffersFromItsDefaults) {
    client.setLevel(wish(SlotId::FIRST, L3, L3));
    client.prioritizeDefaultData(true);
    sent();

    stopModem();
    EXPECT_EQ(client.setLevel(wish(SlotId::THIRD, L1, L1, true)), granted(L1, L1));
    EXPECT_THAT(sent(), IsEmpty());
    start(modem.wds);
    EXPECT_THAT(sent(), ElementsAre("1: 3/3", "3: 1/1 extended", "priority on"));
}

TEST_F(LatencyTest, ClientsAreServedWhileTheResetWaitsForASilentModem) {
    moveDefaultData(1);
    modem.wds.fail(WDS_SET_DATA_LOW_LATENCY_MODE_REQ, sim::ModemFault::NO_ANSWER);
    framework.reportWwan(sim::Framework::connectedWwan(sim::Framework::Slot::SECOND));
    ASSERT_TRUE(modem.wds.nextRequest(WDS_SET_DATA_LOW_LATENCY_MODE_REQ));

    LatencyClientV1 newcomer;
    EXPECT_EQ(newcomer.setLevel(L3, L3), granted(L3, L3));
    EXPECT_FALSE(log.contains("Error setting low latency mode")) << "the exchange ended first";

    modem.wds.heal();
    stopModem();
    start(modem.wds);
    EXPECT_THAT(sent(), UnorderedElementsAre("2: 3/3", "priority off"));
}

}  // namespace
