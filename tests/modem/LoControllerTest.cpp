#include "UmoFixture.h"

namespace {

constexpr auto kScreen = SrmEvent{10};
constexpr auto kUser = SrmEvent{35};

class LoControllerTest : public UmoFixture {
protected:
    LoControllerTest() {
        boot();
        vek.setLoController(std::make_unique<LoController>(vek.getSrm(), umo));
    }

    // Each answers what the modem was told as a result: "1", "0" or nothing.

    std::string defaultNetwork(vek_rat_type rat) {
        const _DefaultNetwork report = {rat};
        vek.getCommandDispatcher().dispatchEvent(REQUEST_UPDATE_DEFAULT_NETWORK_INFO, &report);
        return told();
    }

    std::string wwan(vek_network_state_enum_type state, int subrat, int type = rat_wwan) {
        const _WwanInfo report = {.type = type,
                                  .state = state,
                                  .subrat = vek_rat_subtype(subrat),
                                  .iface = "wwan0",
                                  .slot = slot_first};
        vek.getCommandDispatcher().dispatchEvent(REQUEST_UPDATE_WWAN_INFO, &report);
        return told();
    }

    std::string hostEvent(SrmEvent event, uint32_t kind, uint8_t isOn) {
        const VekSrmDeviceStateEventData data = {VekSrmDeviceStateEventData::Kind(kind), isOn};
        vek.getSrm().dispatchEvent(event, &data);
        return told();
    }

    void becomeActive() {
        defaultNetwork(rat_wwan);
        ASSERT_EQ(wwan(state_connected, subtype_umts), "1");
    }

private:
    std::string told() {
        std::string activities;
        while (const auto request = modem.dsd.nextRequest(0x49, {})) {
            activities += std::to_string(sim::recordOf<uint32_t>(request->bytes));
        }
        return activities;
    }
};

TEST_F(LoControllerTest, OnlyAConnectionOfTheUmtsFamilyCountsAsActivity) {
    defaultNetwork(rat_wwan);
    for (int subrat = 0; subrat <= 20; ++subrat) {
        SCOPED_TRACE(subrat);
        const bool counts = subrat == 3 || isBetween(subrat, 8, 10);
        EXPECT_EQ(wwan(state_connected, subrat), counts ? "1" : "");
        EXPECT_EQ(wwan(state_disconnected, subrat), counts ? "0" : "");
    }
}

TEST_F(LoControllerTest, AReportWhoseTypeIsATechnologyIsTakenAtItsWord) {
    defaultNetwork(rat_wwan);
    EXPECT_EQ(wwan(state_connected, subtype_umts, subtype_lte), "");
    wwan(state_disconnected, subtype_unknown);
    EXPECT_EQ(wwan(state_connected, subtype_lte, subtype_hspa), "1");
}

TEST_F(LoControllerTest, TheUserAndTheDefaultNetworkCountAtOnceAndTheScreenAtTheNextEvaluation) {
    becomeActive();
    EXPECT_EQ(hostEvent(kUser, 2, 1), "");
    EXPECT_EQ(hostEvent(kUser, 2, 0), "0");
    EXPECT_EQ(hostEvent(kUser, 2, 1), "1");
    EXPECT_EQ(defaultNetwork(rat_wlan), "0");
    EXPECT_EQ(defaultNetwork(rat_wwan), "1");

    EXPECT_EQ(hostEvent(kScreen, 1, 0), "");
    EXPECT_EQ(hostEvent(kUser, 1, 1), "");
    EXPECT_EQ(hostEvent(kUser, 2, 1), "0");
}

TEST_F(LoControllerTest, EventsOfTheWrongKindOrWithoutPayloadChangeNothing) {
    becomeActive();
    EXPECT_EQ(hostEvent(kScreen, 2, 0), "");
    EXPECT_EQ(hostEvent(kUser, 1, 0), "");
    vek.getSrm().dispatchEvent(kUser, nullptr);
    EXPECT_TRUE(log.contains("NULL parameters"));
    EXPECT_EQ(wwan(state_disconnected, subtype_umts), "0");
    EXPECT_EQ(wwan(state_connected, subtype_umts), "1");
}

TEST_F(LoControllerTest, ARefusedVerdictIsNotRepeatedAndADestroyedControllerIsSilent) {
    modem.dsd.fail(0x49, sim::ModemFault::FAILING_RESULT);
    becomeActive();
    EXPECT_EQ(hostEvent(kUser, 2, 1), "");

    vek.setLoController(nullptr);
    EXPECT_EQ(hostEvent(kUser, 2, 0), "");
    EXPECT_EQ(wwan(state_disconnected, subtype_umts), "");
}

}  // namespace
