// The whole daemon between the modem, the framework and the WLAN driver.
#include <gmock/gmock.h>

#include "android/Properties.h"
#include "android/StandIn.h"
#include "sim/framework/Framework.h"
#include "sim/ilx/MeasurementLibrary.h"
#include "sim/modem/Modem.h"
#include "sim/wlan/WlanDriver.h"
#include "support/LogRecorder.h"
#include "support/RunningDaemon.h"

using sim::Framework;
using sim::message;
using sim::TosRequest;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Slot = Framework::Slot;

// Takes plain numbers, so that the tables below can state the expected values without relying on
// the daemon's own mapping.
Framework::ImsRegistration ims(Slot slot, int status, int rat) {
    return {slot, ImsRegStatusType(status), Framework::Rat(rat)};
}

// Status and network each have a flag in front that tells whether they count. Both flags are set
// by default, and a test clears one to make the indication incomplete.
sim::Bytes imsIndication(uint8_t status, uint8_t network, uint8_t statusValid = 1,
                         uint8_t networkValid = 1) {
    return message(7964,
                   {{4, {statusValid}}, {8, {status}}, {269, {networkValid}}, {272, {network}}});
}

bool isHeld(const char* wakeLock) {
    return standin::heldWakeLocks().contains(wakeLock);
}

class ModemTest : public testing::Test {
protected:
    ModemTest() {
        // The property has to be set before the daemon starts, which is why the daemon is an
        // optional that is filled here and not a plain member.
        property_set("ro.board.platform", "merlin");
        daemon.emplace();
    }

    /// The daemon lives on, and must be done with the peers before they go.
    ~ModemTest() override {
        // The body of a destructor runs before the members go, so the modem and the driver still
        // exist while the remaining work is done.
        modem.stop();
        settle();
    }

    void settle() {
        // The callbacks come first, so that work they leave for the main loop is covered by the
        // second wait.
        standin::awaitUmoCallbacks();
        daemon->settle();
    }

    bool clientsAreUp() {
        // Waits for both DSD and both IMSA subscriptions, the one WDS client and the voice client.
        const bool up = sim::waitUntil([this] {
            return modem.dsd.isListening(1) && modem.dsd.isListening(2) &&
                   modem.wds.clientCount() == 1 && modem.imsa.isWatched(0) &&
                   modem.imsa.isWatched(1) && modem.voice.isWatched();
        });
        settle();
        // Hearing that there is no call, the daemon has told the driver to end both treatments.
        driver.tosRequests.takeAll();
        return up;
    }

    LogRecorder log;
    sim::WlanDriver driver;
    sim::MeasurementLibrary library;
    sim::Modem modem;
    std::optional<RunningDaemon> daemon;
};

TEST_F(ModemTest, TheClientsComeUpAndComeBackAfterAnyBurstOfRestarts) {
    library.stationConnects(5180);
    ASSERT_TRUE(modem.dsd.nextRequest(0x20));
    ASSERT_TRUE(clientsAreUp());
    Framework framework;
    settle();

    for (const int burst : {1, 2, 50}) {
        // Stopped before its requests are forgotten, so that no request of the old life can slip
        // in and pass for a new one.
        modem.stop();
        modem.forgetRequests();
        for (int restart = 0; restart < burst; ++restart) {
            modem.restart();
        }
        EXPECT_TRUE(modem.dsd.nextRequest(0x20)) << "the WLAN's state is sent again";
        // A client of the last life may still be taken down for news of an earlier one.
        EXPECT_TRUE(sim::waitUntil([&] {
            // Sent again on each try, because a single indication may go to a client that is about
            // to be taken down and would then be lost.
            modem.imsa.setRegistration(1, IMSA_STATUS_REGISTERED, IMSA_RAT_WWAN);
            return !framework.imsRegistrations().takeAll().empty();
        }));
        ASSERT_TRUE(clientsAreUp());
        // The repeated indications above may have been heard several times. They must not count
        // for the next burst.
        framework.forgetWhatItHeard();
    }
}

TEST_F(ModemTest, EachImsClientBindsAndRegistersAndOneThatCannotBindGoesNoFurther) {
    // Empties the inbox, so the second call returns only what came after the restart.
    const auto received = [this] {
        std::vector<std::pair<uint32_t, sim::Bytes>> requests;
        for (const sim::ModemRequest& request : modem.imsa.requests.takeAll()) {
            requests.emplace_back(request.messageId, request.bytes);
        }
        return requests;
    };
    // The two binds differ only at offset 4, which is set for the second subscription alone.
    const auto bindFirst = Pair(0x33, message(8, {{0, {1}}}));
    const auto bindSecond = Pair(0x33, message(8, {{0, {1}}, {4, {1}}}));
    const auto registration = Pair(0x22, message(30, {{0, {1, 1}}}));
    ASSERT_TRUE(clientsAreUp());
    // Each client binds before it registers, and the first is finished before the second begins.
    EXPECT_THAT(received(), ElementsAre(bindFirst, registration, bindSecond, registration));

    modem.imsa.fail(0x33, sim::ModemFault::FAILING_RESULT);
    modem.restart();
    // The second subscription is bound last, so after this line both attempts have been made.
    ASSERT_TRUE(log.waitFor("Error: Imsa client bind to subscriptionId = 1 failure"));
    settle();
    // No 0x22 follows either bind: a client that fails to bind must not register for indications.
    EXPECT_THAT(received(), ElementsAre(bindFirst, bindSecond));
}

TEST_F(ModemTest, AChangeOfImsRegistrationReachesTheFrameworkInItsOwnTerms) {
    ASSERT_TRUE(clientsAreUp());
    Framework framework;
    settle();

    // The modem's numbers are not the framework's. Status 0, 1, 2, 3 becomes 0, 2, 3, 0, and
    // network 0, 1, 2 becomes 1, 0, 102. The last row, for example, sends 3 and 2 and expects 0
    // and 102.
    const struct {
        uint32_t subscription;
        sim::Bytes indication;
        Framework::ImsRegistration heard;
    } cases[] = {
        {0, imsIndication(0, 0), ims(Slot::FIRST, 0, 1)},
        {0, imsIndication(1, 1), ims(Slot::FIRST, 2, 0)},
        {1, imsIndication(2, 1), ims(Slot::SECOND, 3, 0)},
        {1, imsIndication(3, 2), ims(Slot::SECOND, 0, 102)},
    };
    for (const auto& [subscription, indication, heard] : cases) {
        modem.imsa.indicate(0x23, indication, subscription);
        EXPECT_EQ(framework.imsRegistrations().next(), heard);
    }
}

TEST_F(ModemTest, AnImsIndicationThatMakesNoSenseIsLoggedAndDropped) {
    ASSERT_TRUE(clientsAreUp());
    Framework framework;
    settle();
    log.clear();

    // Status 4 and network 3 lie just past the values accepted in the test above. Message 0x24 is
    // logged in decimal, as 36.
    const struct {
        uint32_t messageId;
        sim::Bytes indication;
        const char* line;
    } cases[] = {
        {0x23, imsIndication(2, 1, 1, 0), "status_valid = 1, registration_network_valid = 0"},
        {0x23, imsIndication(2, 1, 0, 1), "status_valid = 0, registration_network_valid = 1"},
        {0x23, imsIndication(4, 1), "Invalid ims_reg_status 4"},
        {0x23, imsIndication(2, 3), "Invalid registration_network 3"},
        {0x23, message(276), "Unable to decode the imsa registration status ind message"},
        {0x23, {}, "The ind_cb_data/ind_buf is nullor ind_buf_len is 0"},
        {0x24, imsIndication(2, 1), "Unknown message ID 36 received"},
    };
    for (const auto& [messageId, indication, line] : cases) {
        modem.imsa.indicate(messageId, indication, 0);
        // Waiting for each line ties it to its own indication before the next is sent.
        EXPECT_TRUE(log.waitFor(line)) << line;
    }
    modem.imsa.indicate(0x23, imsIndication(1, 0), 0);
    // The first registration heard is the good one, status 1 told as 2 and network 0 as 1, so none
    // of the bad ones got through.
    EXPECT_EQ(framework.imsRegistrations().next(), ims(Slot::FIRST, 2, 1));
}

TEST_F(ModemTest, AFrameworkThatStartsIsToldTheImsRegistrationOfBothSlots) {
    ASSERT_TRUE(clientsAreUp());
    // Each call builds a new framework and lets it die again, so each counts as a start.
    const auto heardAtStart = [this] {
        Framework framework;
        settle();
        return framework.imsRegistrations().takeAll();
    };
    // The answer has other offsets than the indication: flags at 14 and 277, status at 16, network
    // at 280. Both subscriptions get it, so 2 and 2 are told as 3 and 102 for each slot.
    modem.imsa.answerWith(0x20, message(7972, {{14, {1}}, {16, {2}}, {277, {1}}, {280, {2}}}));
    EXPECT_THAT(heardAtStart(), ElementsAre(ims(Slot::FIRST, 3, 102), ims(Slot::SECOND, 3, 102)));
    for (const uint32_t subscription : {0, 1}) {
        const auto request = modem.imsa.nextRequest(0x20);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->bytes, sim::Bytes{0});
        EXPECT_EQ(request->subscription, subscription);
    }

    // The flags are still set, but a nonzero value at offset 0 makes the whole answer count for
    // nothing.
    modem.imsa.answerWith(0x20, message(7972, {{0, {1}}, {14, {1}}, {277, {1}}}));
    EXPECT_THAT(heardAtStart(), ElementsAre());
}

TEST_F(ModemTest, ACallOverWlanIsTreatedByTheDriverUntilItEnds) {
    ASSERT_TRUE(clientsAreUp());
    modem.voice.setCall({.id = 1, .mode = VOICE_MODE_LTE});
    // The LTE call must leave no trace. A request caused by it would be the first one read below.
    modem.voice.endCall(1);

    modem.voice.setCall({.id = 2, .mode = VOICE_MODE_WLAN});
    EXPECT_EQ(driver.tosRequests.next(), (TosRequest{TosRequest::kVoice, true}));
    // The driver's request may be seen before the daemon has finished the step, so the wake lock
    // is checked only after settling.
    settle();
    EXPECT_TRUE(isHeld("vek_wifi_qos_wl"));

    modem.voice.endCall(2);
    EXPECT_EQ(driver.tosRequests.next(), (TosRequest{TosRequest::kVoice, false}));
    settle();
    EXPECT_FALSE(isHeld("vek_wifi_qos_wl"));
}

TEST_F(ModemTest, ACallOverWlanDoesNotOutliveARestartAfterWhichThereIsAnotherCall) {
    ASSERT_TRUE(clientsAreUp());
    modem.voice.setCall({.id = 1, .mode = VOICE_MODE_WLAN});
    EXPECT_EQ(driver.tosRequests.next(), (TosRequest{TosRequest::kVoice, true}));

    modem.stop();
    // The call changes while the modem is down. The daemon never hears that call 1 ended and must
    // conclude it from finding only call 2.
    modem.voice.setCall({.id = 2, .type = VOICE_TYPE_CIRCUIT_SWITCHED});
    modem.start();
    EXPECT_EQ(driver.tosRequests.next(), (TosRequest{TosRequest::kVoice, false}));
    ASSERT_TRUE(clientsAreUp());
    EXPECT_FALSE(isHeld("vek_wifi_qos_wl"));
}

TEST_F(ModemTest, IndicationsHoldTheirWakeLocksUntilAQuietPeriodHasPassed) {
    ASSERT_TRUE(clientsAreUp());
    // Taken before the first indication, so the time measured at the end cannot be shorter than
    // the locks were held.
    const auto start = std::chrono::steady_clock::now();
    // While the loop is kept busy, no timer can let a lock go.
    daemon->onMainThread([this] {
        modem.imsa.setRegistration(0, IMSA_STATUS_REGISTERED, IMSA_RAT_WWAN);
        modem.voice.setCall({.mode = VOICE_MODE_LTE});
        modem.dsd.refreshCountryCode();
        // Waited for on the main thread itself, so the locks must be taken without the help of the
        // main loop.
        standin::awaitUmoCallbacks();
        // A superset, because other locks may be held at the same time.
        EXPECT_THAT(standin::heldWakeLocks(),
                    testing::IsSupersetOf({"vek_dsd_ind_handler_wl", "vek_imsa_ind_handler_wl_",
                                           "vek_voice_ind_handler_wl_"}));
    });
    EXPECT_TRUE(sim::waitUntil([] { return standin::heldWakeLocks().empty(); }));
    // All locks are gone by now, but not before one second has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(ModemTest, TheFrameworksReportOfAUmtsConnectionReachesTheModemAsActivity) {
    ASSERT_TRUE(clientsAreUp());
    Framework framework;
    auto wwan = Framework::connectedWwan();
    wwan.subRat = hal::constants::SubRat::UMTS;
    framework.reportWwan(wwan);
    framework.reportDefaultNetwork(Framework::Rat::WWAN);

    const auto request = modem.dsd.nextRequest(0x49);
    ASSERT_TRUE(request);
    // Activity is told by a first byte of 1.
    EXPECT_EQ(request->bytes, (sim::Bytes{1, 0, 0, 0}));
}

}  // namespace
