// The framework's callback: who holds the place, and what is sent to it.
#include "clients/ServerFixture.h"
#include "support/Resources.h"

using namespace hal::server;
using sim::Framework;

namespace {

constexpr char kNoCallback[] = "Error: No server callback has been registered";

class ServerCallbackTest : public ServerFixture {
protected:
    template <typename Payload>
    static void send(int message, const Payload& payload) {
        VekCom::sendUnsolicitedMsgServer(static_cast<MessageId>(message), &payload);
    }

    /// Whether a request reaches `listener`, once the deaths so far have been delivered.
    static bool isHeardBy(Framework& listener) {
        Framework::call([] {});
        listener.forgetWhatItHeard();
        VekCom::sendUnsolicitedMsgServer(REQUEST_COUNTRY_CODE_REFRESH, nullptr);
        return !listener.countryCodeRefreshes().empty();
    }

    Framework framework;
};

TEST_F(ServerCallbackTest, EveryRegistrationQueuesAnInitAndADeregistrationNothing) {
    framework.registerCallback();
    EXPECT_EQ(takeCommands(), std::vector({1, 1}));
    EXPECT_EQ(framework.callback()->deathLinkCount(), 1U);
    EXPECT_TRUE(isHeardBy(framework));

    Framework other;
    EXPECT_FALSE(isHeardBy(framework));
    other.deregisterCallback();
    EXPECT_EQ(takeCommands(), std::vector({1}));
    EXPECT_EQ(other.callback()->deathLinkCount(), 0U);
    EXPECT_FALSE(isHeardBy(other));
    EXPECT_TRUE(log.contains(kNoCallback));
}

TEST_F(ServerCallbackTest, ANullOrAStrangersCallbackDisturbsNobody) {
    takeCommands();
    Framework::call([&] {
        framework.service()->regServiceCallback(nullptr);
        framework.service()->deRegServiceCallback(nullptr);
    });
    Framework(Framework::Registration::LATER).deregisterCallback();

    EXPECT_EQ(log.count("Server Call back is NULL"), 2U);
    EXPECT_EQ(takeCommands(), std::vector<int>());
    EXPECT_EQ(framework.callback()->deathLinkCount(), 1U);
    EXPECT_TRUE(isHeardBy(framework));
}

TEST_F(ServerCallbackTest, TheDeathOfAReplacedCallbackLeavesItsSuccessorInPlace) {
    Framework successor;
    framework.die();
    EXPECT_TRUE(isHeardBy(successor));
    EXPECT_TRUE(log.contains("Vek Server Cb died"));

    successor.die();
    EXPECT_FALSE(isHeardBy(successor));
    EXPECT_TRUE(log.contains(kNoCallback));
}

TEST_F(ServerCallbackTest, TheFrameworkMayLeaveInTheMiddleOfARequest) {
    auto doomed = std::make_unique<Framework>();
    const android::wp<hal::IBase> callback = doomed->callback();
    doomed->countryCodeRefreshes().react([&](const auto&) { doomed.reset(); });
    VekCom::sendUnsolicitedMsgServer(REQUEST_COUNTRY_CODE_REFRESH, nullptr);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_TRUE(sim::waitUntil([&] { return callback.promote() == nullptr; }));

    framework.registerCallback();
    framework.countryCodeRefreshes().react([&](const auto&) { framework.deregisterCallback(); });
    EXPECT_TRUE(isHeardBy(framework));
    EXPECT_FALSE(isHeardBy(framework));
}

TEST_F(ServerCallbackTest, ACallThatOvertakesTheDeathNoticeIsLoggedAsFailed) {
    // The notice has to wait for the HIDL thread.
    Framework::call([&] {
        framework.die();
        send(2, VekRatSlotType{rat_wwan, slot_first});
    });
    EXPECT_TRUE(log.contains("Call requestNetwork with status fail"));
}

TEST_F(ServerCallbackTest, EachMessageReachesItsMethod) {
    send(2, VekRatSlotType{rat_dedicated_1, slot_third});
    send(1, VekRatSlotType{rat_wlan, slot_unspecified});
    EXPECT_EQ(framework.networkRequests().takeAll(),
              (std::vector<Framework::NetworkRequest>{{true, Rat::DEDICATED_1, Slot::THIRD},
                                                      {false, Rat::WLAN, Slot::UNSPECIFIED}}));

    // A field that is full has no terminator.
    VekRssiOffloadInfo offload = {"", "acme", -60, -80};
    memset(offload.profileType, 'p', sizeof offload.profileType);
    send(3, offload);
    send(4, offload);
    const RssiOffloadMsg offloadMsg = {"ppppppppppp", "acme", -60, -80};
    EXPECT_EQ(
        framework.rssiOffloadRequests().takeAll(),
        (std::vector<Framework::RssiOffloadRequest>{{true, offloadMsg}, {false, offloadMsg}}));

    send(5, VekNatKeepAliveRequestInfo{20, 65000, 4500, "192.0.2.7", 1});
    send(6, VekStopNatKeepAliveRequestInfo{2});
    EXPECT_EQ(framework.keepAliveRequests().takeAll(),
              (std::vector<Framework::KeepAliveRequest>{{true, {20, 65000, 4500, "192.0.2.7", 1}},
                                                        {false, {0, 0, 0, "", 2}}}));

    send(20, "ignored");
    EXPECT_EQ(framework.countryCodeRefreshes().size(), 1U);

    send(21, VekImsRegistrationInfo{slot_second, IMS_REGISTERED, rat_iwlan});
    EXPECT_EQ(
        framework.imsRegistrations().takeAll(),
        (std::vector<Framework::ImsRegistration>{{Slot::SECOND, IMS_REGISTERED, Rat::IWLAN}}));
    EXPECT_EQ(log.count("with status success"), 8U);
}

TEST_F(ServerCallbackTest, ABadMessageIsLoggedAndNotSent) {
    send(2, VekRatSlotType{vek_rat_type{8}, slot_first});
    send(2, VekRatSlotType{rat_wwan, vek_slot_type{5}});
    send(21, VekImsRegistrationInfo{vek_slot_type{4}, IMS_REGISTERED, rat_wwan});
    send(21, VekImsRegistrationInfo{slot_first, ImsRegStatusType{4}, rat_wwan});
    send(21, VekImsRegistrationInfo{slot_first, IMS_REGISTERED, rat_invalid});
    send(16, VekFeaturePrefResponse{});
    for (const char* line :
         {"Invalid RatType 8", "Invalid slot type 5", "Invalid slot type 4",
          "ImsRegStatusType type 4", "Invalid RatType 255", "Invalid message type = 16"}) {
        EXPECT_TRUE(log.contains(std::string("Error: ") + line)) << line;
    }
    EXPECT_FALSE(log.contains("with status"));
    EXPECT_TRUE(framework.networkRequests().empty());
    EXPECT_TRUE(framework.imsRegistrations().empty());
}

TEST_F(ServerCallbackTest, WithoutAPayloadOnlyTheCountryCodeRefreshIsSent) {
    for (const int message : {1, 2, 3, 4, 5, 6, 20, 21}) {
        VekCom::sendUnsolicitedMsg(0, static_cast<MessageId>(message));
    }
    VekCom::sendUnsolicitedMsg(3, REQUEST_COUNTRY_CODE_REFRESH);

    EXPECT_EQ(framework.countryCodeRefreshes().size(), 1U);
    EXPECT_EQ(log.count("with status"), 1U);
    EXPECT_EQ(log.count(":sendUnsolicitedMsg: Invalid Fd"), 1U);
}

TEST_F(ServerCallbackTest, TheDumpIsAHeadingAndTheLocalLog) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(framework.dump(), Lines{"Wifi Quality dump"});
    logBuffer.addLog("older");
    logBuffer.addLog("newer");
    EXPECT_EQ(framework.dump(), (Lines{"Wifi Quality dump", "older", "newer"}));
}

TEST(VekServerImplTest, LeavesNothingBehindWhenItIsDestroyed) {
    SteppedLoop loop;
    LocalLogBuffer logBuffer("VEK", 1);
    const long descriptors = openDescriptorCount();
    {
        VekServerImpl core(loop.com, logBuffer);
        core.regEventCallback(
            VEK_SVC_COMMAND_EVENT,
            [](VekSvcEventType, const void*, void*) { ADD_FAILURE() << "dispatched"; }, nullptr);
        core.enqueueVekSvcEvent(REQUEST_UPDATE_WLAN_INFO, _WlanInfo());
    }
    loop.step();
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(hal::factory::V2_1::Factory::getCreatable("createVekIService"), nullptr);
}

}  // namespace
