/*
 * Runs the supplicant wrapper against simulated daemons that listen below a temporary root. A test
 * makes a WLAN known through report() or rememberConnectedWlan(), then sends commands or events
 * and checks what the daemon received, how many monitors it has and which state the main object
 * keeps. The test is the main thread, so a queued event waits until step() or a direct call of a
 * callback handles it. takeAll() empties the list of commands, in which the attaching of a monitor
 * does not appear.
 */
#include <thread>

#include "sim/wlan/WlanDaemon.h"
#include "support/Resources.h"
#include "wlan/SupplicantFixture.h"
#include "wlan/VendorOui.h"
#include "wpa/WpaCtrl.h"

namespace {

using Mood = sim::WlanDaemon::Mood;
using testing::ElementsAre;
using testing::IsEmpty;

class SupplicantWrapperTest : public SupplicantFixture {
protected:
    void rememberConnectedWlan(const char* iface, const char* ifaceV6) {
        _Wlan wlan;
        copyText(wlan.iface, iface);
        copyText(wlan.ifaceV6, ifaceV6);
        srm.putResourceInfo(VEK_RESOURCE_CONNECTED_WLAN, &wlan);
    }

    /// Sends an event and lets the wrapper handle it.
    void hear(sim::WlanDaemon& daemon, const std::string& text, const std::string& level = "<3>") {
        daemon.sendEvent(text, level);
        step();
    }

    // Fits callbacks that pass an untyped value and an untyped pointer. Value must be the very
    // type the wrapper passes, std::string for scan results and supplicantType_t for channel
    // switches, as the casts check nothing.
    template <typename Value>
    static void collect(void* first, void* values) {
        static_cast<std::vector<Value>*>(values)->push_back(*static_cast<Value*>(first));
    }

    vek_network_state_enum_type wlanState() { return srm.getWlanInfo().state; }

    sim::Supplicant station{root};
};

TEST_F(SupplicantWrapperTest, TheStationsConnectionsFollowTheWlan) {
    // The order matters, as the state alone does not decide: suspended keeps whatever there was,
    // and connecting opens the connections the second time because the interface is known from the
    // earlier reports.
    const std::pair<vek_network_state_enum_type, bool> steps[] = {
        {state_connecting, false},  // No interface is known yet.
        {state_connected, true},     {state_suspended, true},  {state_disconnecting, true},
        {state_disconnected, false}, {state_suspended, false}, {state_connecting, true},
        {state_connected, true},
    };
    for (const auto& [state, connected] : steps) {
        SCOPED_TRACE(state);
        report(state);
        EXPECT_EQ(station.monitorCount(), connected ? 1U : 0U);
        EXPECT_EQ(ask("PING"), connected ? "PONG\n" : "(none)");
    }
}

TEST_F(SupplicantWrapperTest, CommandsPreferTheIpv6InterfaceAndEventsComeFromTheDefaultOne) {
    sim::Supplicant other(root, "wlan1");
    rememberConnectedWlan("wlan0", "wlan1");

    char reply[2];
    size_t length = sizeof reply;
    ASSERT_TRUE(wrapper.sendCommandToSupplicant("PING", reply, &length));

    // The reply is cut to the two bytes of the buffer and has no terminator, hence the view with a
    // length.
    EXPECT_EQ(std::string_view(reply, length), "PO");
    EXPECT_THAT(other.commands.takeAll(), ElementsAre("PING"));
    EXPECT_EQ(other.monitorCount(), 0U);
    EXPECT_EQ(station.monitorCount(), 1U);
}

TEST_F(SupplicantWrapperTest, AnInterfaceNameCannotLeadOutOfTheSocketFolder) {
    // A daemon does listen there, as one does at ./wlan0, so the refusal must come from the check
    // of the name and not from a missing socket.
    const sim::Supplicant stranger(root, "../stranger");
    for (const char* name : {"../stranger", "./wlan0", ".", ".."}) {
        rememberConnectedWlan(name, "");
        EXPECT_FALSE(wrapper.connectToSupplicant()) << name;
        EXPECT_TRUE(log.contains(std::string("Interface ") + name + " is invalid"));
    }
}

TEST_F(SupplicantWrapperTest, AnInvalidTypeOrBufferReachesNoDaemon) {
    report(state_connected);
    const supplicantType_t invalid = SUPPLICANT_TYPE_COUNT;
    size_t length = 1;

    wrapper.startMonitorWpaEvents(invalid);
    wrapper.stopMonitorWpaEvents(invalid);
    EXPECT_FALSE(wrapper.connectToSupplicant(invalid));
    EXPECT_FALSE(wrapper.attachToSupplicant(invalid));
    EXPECT_FALSE(wrapper.disconnectFromSupplicant(invalid));
    EXPECT_FALSE(wrapper.disconnectFromSupplicant(SUPPLICANT_SAP));
    EXPECT_EQ(ask("PING", invalid), "(none)");
    EXPECT_FALSE(wrapper.sendCommandToSupplicant("PING", nullptr, &length));
    EXPECT_FALSE(wrapper.sendVendorCmdToSupplicant(1, "", nullptr, nullptr));

    EXPECT_THAT(station.commands.takeAll(), IsEmpty());
    EXPECT_EQ(station.monitorCount(), 1U);
}

TEST_F(SupplicantWrapperTest, ASignalPollKeepsTheRssiOfTheLastReplyThatHeldOne) {
    using namespace std::string_literals;
    report(state_connected);
    // The cases build on each other: -57 from the second stays through the replies without a
    // usable value, be it positive, without digits or too large for an int. AVG_RSSI must not
    // count as RSSI. The s suffix keeps the text behind the leading zero byte, where a plain
    // literal would end.
    const std::tuple<std::string, bool, int> cases[] = {
        {"RSSI=-27\nLINKSPEED=54\nNOISE=-92\nAVG_RSSI=-30\n", true, -27},
        {"RSSI=-57", true, -57},
        {"FAIL\n", false, -57},
        {"RSSI=12\n", false, -57},
        {"RSSI=-x\n", false, -57},
        {"RSSI=-", false, -57},
        {"RSSI=-99999999999\n", false, -57},
        {"\0RSSI=-40\n"s, false, -57},
        {"RSSI=-61\n" + std::string(1000, 'x'), true, -61},
    };
    for (const auto& [reply, succeeds, rssi] : cases) {
        station.setAnswer("SIGNAL_POLL", reply);
        EXPECT_EQ(wrapper.sendCommandToSupplicant("SIGNAL_POLL"), succeeds) << reply;
        EXPECT_EQ(wrapper.getRssi(), rssi) << reply;
    }
}

TEST_F(SupplicantWrapperTest, TheDisallowListHoldsTheValidBssidsInOrder) {
    rememberConnectedWlan("wlan0", "");
    // Three of these have the usual 17 characters, 12 digits and 5 colons, but with colons in the
    // wrong places, so counting is not enough. The last would add an ssid entry of its own to the
    // command.
    const BssidSetType invalid = {
        "",
        "0:01:12:23:34:455",
        ":00:11:22:33:4455",
        "00:11:22:33:44",
        "00:11:22:33:44:55:",
        "00:11:22:33:4455",
        "00::11:22:33:4455",
        "00112233445566",
        "00112233445g",
        "00112233445\xff",
        "001122334455 ssid 00",
    };
    BssidSetType mixed = invalid;
    mixed.insert({"aa-BB:cc-dd:ee-ff", "00:11:22:33:44:55", "665544332211"});

    // Invalid entries alone send nothing, whereas an empty set sends the command that clears the
    // list. Taking one for the other would lift every ban.
    EXPECT_FALSE(wrapper.blacklistBSSIDs(invalid));
    EXPECT_TRUE(wrapper.blacklistBSSIDs(mixed));
    EXPECT_TRUE(wrapper.blacklistBSSIDs({}));

    // Separators are dropped and the case of letters is kept. The set's order decides the
    // sequence, so aaBBccddeeff comes last although it is named first above.
    EXPECT_THAT(
        station.commands.takeAll(),
        ElementsAre("SET disallow_aps bssid 001122334455 bssid 665544332211 bssid aaBBccddeeff",
                    "SET disallow_aps "));
    EXPECT_EQ(VekSupplicantWrapper::createCmdDisallowedAps({}), "SET disallow_aps ");
}

TEST_F(SupplicantWrapperTest, AVendorCommandCarriesTheOuiAndItsReplyIsCutToTheCallersBuffer) {
    rememberConnectedWlan("wlan0", "");
    station.setAnswer("VENDOR", "FA110203");
    char reply[] = "....";
    size_t length = 2;

    EXPECT_TRUE(wrapper.sendVendorCmdToSupplicant(156, "0a0b", reply, &length));
    EXPECT_STREQ(reply, "FA..");
    EXPECT_EQ(length, 2U);
    // Without data the command ends after the number, with no space left behind it.
    EXPECT_TRUE(wrapper.sendVendorCmdToSupplicant(65535, "", reply, &length));

    char oui[sizeof "0x000000"];
    snprintf(oui, sizeof oui, "0x%06x", kVendorOui);
    const std::string head = std::string("VENDOR ") + oui;
    EXPECT_THAT(station.commands.takeAll(), ElementsAre(head + " 156 0a0b", head + " 65535"));
}

TEST_F(SupplicantWrapperTest, ARefusalIsAFailureHoweverSmallTheReplyBuffer) {
    report(state_connected);
    for (const char* refusal : {"FAIL\n", "FAIL-BUSY\n", "UNKNOWN COMMAND\n"}) {
        SCOPED_TRACE(refusal);
        station.setAnswer("SET", refusal);
        station.setAnswer("VENDOR", refusal);
        // Just the F or U of a refusal fits, so the wrapper has to judge the reply before it is
        // cut.
        char reply = '\0';
        size_t length = sizeof reply;

        EXPECT_FALSE(wrapper.blacklistBSSIDs({"001122334455"}));
        EXPECT_FALSE(wrapper.sendVendorCmdToSupplicant(156, "00", &reply, &length));
        EXPECT_EQ(station.commands.takeAll().size(), 2U) << "a refusal is not retried";
    }
}

TEST_F(SupplicantWrapperTest, ARestartedDaemonIsAskedAgainAndItsEventsAreHeard) {
    report(state_connected);
    srm.startMonitorBssid();
    // The wrapper still holds connections to the old daemon. Detaching the old monitor fails,
    // which is logged, and the command then goes out over a new connection.
    station.restart();

    EXPECT_EQ(ask("PING"), "PONG\n");

    EXPECT_TRUE(log.contains("failed to detach from supplicant."));
    station.loseLink();
    step();
    EXPECT_EQ(wlanState(), state_disconnected);
}

// Under the address sanitizer, a descriptor that none of this code opens is now and then open for a
// moment, so the first count may be one too high. A leak still keeps the count above it.
TEST_F(SupplicantWrapperTest, AnAbsentDaemonCostsNothingAndIsFoundOnceItIsBack) {
    const long descriptors = openDescriptorCount();
    report(state_connected);
    station.stop();

    EXPECT_FALSE(wrapper.blacklistBSSIDs({}));
    EXPECT_FALSE(wrapper.connectToSupplicant());
    EXPECT_FALSE(wrapper.attachToSupplicant());
    station.restart();
    EXPECT_TRUE(sim::waitUntil([&] { return openDescriptorCount() <= descriptors; }));
    // What remains is the daemon's own socket file. The wrapper's connections add theirs to the
    // same folder while they are open.
    EXPECT_EQ(countEntries(root.supplicantFolder().c_str()), 1);

    EXPECT_TRUE(wrapper.blacklistBSSIDs({}));
    EXPECT_EQ(station.monitorCount(), 1U);
}

TEST_F(SupplicantWrapperTest, ADaemonThatDiesInTheMiddleOfARequestFailsOnlyThatRequest) {
    const long descriptors = openDescriptorCount();
    report(state_connected);
    station.setMood(Mood::SILENT);
    // A datagram socket is not told of its peer's death, so only the time-out ends the wait.
    standin::setWpaTimeout(std::chrono::milliseconds(200));
    // Stops the daemon only once the request has arrived, so the send succeeds and the wait for
    // the reply fails: wpa_ctrl_request() returns -2 for a time-out. The daemon is gone by then,
    // so trying again cannot help.
    std::jthread killer([&] {
        EXPECT_EQ(station.commands.next(), "SIGNAL_POLL");
        station.stop();
    });
    EXPECT_FALSE(wrapper.sendCommandToSupplicant("SIGNAL_POLL"));
    killer.join();
    EXPECT_TRUE(log.contains("first error sending SIGNAL_POLL command to supplicant, retVal = -2"));

    station.setMood(Mood::HELPFUL);
    station.restart();
    EXPECT_TRUE(sim::waitUntil([&] { return openDescriptorCount() <= descriptors; }));

    bePatient();
    srm.startMonitorBssid();
    EXPECT_TRUE(wrapper.blacklistBSSIDs({}));
    station.loseLink();
    step();
    EXPECT_EQ(wlanState(), state_disconnected);
}

TEST_F(SupplicantWrapperTest, ALateReplyIsNotTakenForTheAnswerToTheNextCommand) {
    report(state_connected);
    station.setMood(Mood::SILENT);
    standin::setWpaTimeout(std::chrono::milliseconds(20));
    EXPECT_EQ(ask("SIGNAL_POLL"), "(none)");

    station.setMood(Mood::HELPFUL);
    bePatient();
    ASSERT_TRUE(wrapper.connectToSupplicant());

    EXPECT_EQ(ask("PING"), "PONG\n");
    // SIGNAL_POLL is there twice because the wrapper tries a command that got no reply once more.
    EXPECT_THAT(station.commands.takeAll(), ElementsAre("SIGNAL_POLL", "SIGNAL_POLL", "PING"));
}

TEST_F(SupplicantWrapperTest, ARefusedAttachLeavesCommandsWorkingAndCanBeTriedAgain) {
    // Set before the report, so that the attaching is what gets refused. The command below does
    // not try it again, and the monitor stays absent until startMonitorWpaEvents() is called.
    station.setMood(Mood::REFUSING);
    report(state_connected);
    station.setMood(Mood::HELPFUL);
    EXPECT_EQ(ask("PING"), "PONG\n");
    EXPECT_EQ(station.monitorCount(), 0U);

    wrapper.startMonitorWpaEvents();
    EXPECT_EQ(station.monitorCount(), 1U);
}

TEST_F(SupplicantWrapperTest, ALostLinkIsAnnouncedWhileMonitoredAndClosesTheConnections) {
    std::vector<vek_network_state_enum_type> announced;
    report(state_connected);
    srm.regEventCallback(
        SRM_WLAN_STATE_CHANGE_EVENT,
        [](SrmEvent, const void* payload, void* states) {
            static_cast<decltype(announced)*>(states)->push_back(
                static_cast<const VekSrmNetStatusEventData*>(payload)->state);
        },
        &announced);
    srm.startMonitorBssid();
    srm.stopMonitorBssid();
    // Handled while monitoring is off, so the event is used up without changing the state.
    hear(station, "CTRL-EVENT-DISCONNECTED bssid=02:00:00:00:01:00 reason=4");
    EXPECT_EQ(wlanState(), state_connected);

    srm.startMonitorBssid();
    station.loseLink();
    // Still queued when the wrapper detaches, ahead of the daemon's answer.
    station.sendEvent("CTRL-EVENT-SCAN-STARTED ");
    step();

    EXPECT_THAT(announced, ElementsAre(state_disconnected));
    EXPECT_STREQ(srm.getWlanInfo().bssid, kZeroBssid);
    EXPECT_STREQ(srm.getWlanInfo().ssid, "home");
    EXPECT_TRUE(log.contains("successfully detach from supplicant."));
    // The daemon still runs, but the wrapper has closed its connections, and a command does not
    // reopen them while the WLAN is disconnected.
    EXPECT_EQ(ask("PING"), "(none)");
}

TEST_F(SupplicantWrapperTest, OnlyTheStationsOwnDisconnectEventCounts) {
    sim::Supplicant p2p(root, "p2p0");
    report(state_connected);
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_P2P));
    srm.startMonitorBssid();

    // A name counts only at the start of the message, after an optional level such as <3>. Network
    // names can hold the same text, so searching the whole line would end the connection by
    // mistake. The next events try a very long text, a level that never closes and an empty
    // message. The one from p2p0 is a real disconnect, but of another daemon.
    hear(station, "Trying to associate with 02:00:00:00:01:00 (SSID='CTRL-EVENT-DISCONNECTED')");
    hear(station, "SSID='<3>CTRL-EVENT-DISCONNECTED '", "");
    hear(station, std::string(5000, 'x'));
    hear(station, "", "<");
    hear(station, "", "");
    hear(p2p, "CTRL-EVENT-DISCONNECTED bssid=02:00:00:00:02:00 reason=3");
    EXPECT_EQ(wlanState(), state_connected);

    hear(station, "CTRL-EVENT-DISCONNECTED", "");
    EXPECT_EQ(wlanState(), state_disconnected);
}

TEST_F(SupplicantWrapperTest, TheBssidCallbackReportsALostLinkWithoutBeingSwitchedOn) {
    VekSupplicantWrapper::monitorBssidCb(UniqueFd::kNone, nullptr);
    report(state_connected);
    station.loseLink();

    // Matches no connection by its descriptor and leaves the event queued for the next call.
    VekSupplicantWrapper::monitorEventsCb(UniqueFd::kNone, &wrapper);
    EXPECT_TRUE(log.contains("Invalid fd = -1, no matching handler"));
    VekSupplicantWrapper::monitorBssidCb(UniqueFd::kNone, nullptr);

    EXPECT_EQ(wlanState(), state_disconnected);
}

TEST_F(SupplicantWrapperTest, ScanResultsAreFetchedFromTheStationForWhoeverRegistered) {
    sim::Supplicant p2p(root, "p2p0");
    report(state_connected);
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_P2P));
    hear(station, "CTRL-EVENT-SCAN-RESULTS ");
    EXPECT_THAT(station.commands.takeAll(), IsEmpty());

    std::vector<std::string> results;
    // The first callback and the first pointer that is not null are kept, each by itself. So
    // collect stays from this call, and &results is taken from the next one, whose own callback is
    // never run.
    wrapper.registerForScanReadyCb(collect<std::string>, nullptr);
    wrapper.registerForScanReadyCb([](void*, void*) { FAIL(); }, &results);
    hear(station, "Trying to associate with SSID 'CTRL-EVENT-SCAN-RESULTS'");
    station.setAnswer("SCAN_RESULTS", "home\n");
    // The event comes from p2p0, yet the results are asked of the station.
    hear(p2p, "CTRL-EVENT-SCAN-RESULTS ");
    station.setAnswer("SCAN_RESULTS", std::string(3000, 'x'));
    hear(station, "CTRL-EVENT-SCAN-RESULTS ");
    station.stop();
    hear(p2p, "CTRL-EVENT-SCAN-RESULTS ");

    EXPECT_THAT(results, ElementsAre("home\n", std::string(2047, 'x'), ""));
}

TEST_F(SupplicantWrapperTest, AFinishedSwitchNamesItsDaemonWhileMonitored) {
    sim::Supplicant p2p(root, "p2p0");
    sim::Hostapd hostapd(root);
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_P2P));
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_SAP));
    std::vector<supplicantType_t> finished;
    wrapper.registerForChanSwitchCb(collect<supplicantType_t>, &finished);
    // The callback and the pointer are both set by the line above, so this registration changes
    // nothing.
    wrapper.registerForChanSwitchCb([](void*, void*) { FAIL(); }, this);

    hear(p2p, "AP-CSA-FINISHED freq=2412 dfs=0");
    wrapper.startMonitorChanSwitchChange();
    hear(p2p, "P2P-DEVICE-FOUND name='AP-CSA-FINISHED'");
    hear(hostapd, "AP-CSA-FINISHED freq=2412 dfs=0");
    hear(p2p, "AP-CSA-FINISHED freq=2412 dfs=0");

    EXPECT_THAT(finished, ElementsAre(SUPPLICANT_SAP, SUPPLICANT_P2P));
}

TEST_F(SupplicantWrapperTest, AnAccessPointsFrequencyIsTheDaemonsOwnWordOrNone) {
    sim::Hostapd hostapd(root);
    // A reply is cut after 2047 bytes: this is 2040 of them.
    const std::string filler = "x=" + std::string(2037, 'y') + "\n";
    // A number cut off with its reply cannot be used: the filler leaves 7 bytes, so freq=5180
    // arrives as freq=51 and gives none, while freq=5 and its line break just fit. In a short
    // reply the number may end the text. The case without a status comes first, as an answer stays
    // once it is set.
    const std::pair<std::optional<std::string>, std::optional<int>> cases[] = {
        {std::nullopt, 5180},
        {"state=ENABLED\nfreq=2412\nchannel=1\n", 2412},
        {"freq=2437", 2437},
        {"state=ENABLED\nchannel=1\n", std::nullopt},
        {"state=ENABLED\nfreq=0\n", std::nullopt},
        {"freq=24x2\n", std::nullopt},
        {"no_freq=2412\n", std::nullopt},
        {filler + "freq=5180\n", std::nullopt},
        {filler + "freq=5\n", 5},
        {filler.substr(10) + "freq=5180\n" + filler, 5180},
        {"FAIL\n", std::nullopt},
    };
    for (const auto& [status, frequency] : cases) {
        if (status) {
            hostapd.setAnswer("STATUS", *status);
        }
        EXPECT_EQ(wrapper.getOperatingFrequency(SUPPLICANT_SAP), frequency)
            << status.value_or("its own status");
        EXPECT_EQ(hostapd.monitorCount(), 0U) << "a connection opened for the question stays open";
    }

    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_SAP));
    EXPECT_EQ(wrapper.getOperatingFrequency(SUPPLICANT_SAP), std::nullopt);
    EXPECT_EQ(hostapd.monitorCount(), 1U) << "an open connection was closed";
    EXPECT_EQ(wrapper.getOperatingFrequency(SUPPLICANT_P2P), std::nullopt) << "no daemon";
}

TEST_F(SupplicantWrapperTest, NoSocketOutlivesTheMainObject) {
    report(state_connected);
    // The daemon's own socket and two of the wrapper's, one for commands and one for events.
    ASSERT_EQ(countEntries(root.supplicantFolder().c_str()), 3);

    // The references srm and wrapper dangle from here on.
    vek.reset();

    EXPECT_EQ(countEntries(root.supplicantFolder().c_str()), 1);
}

// Depends on no root being set when it starts, so none may be left over from an earlier test.
TEST(WpaCtrlTest, WithoutARootNoDaemonIsReachedEvenByItsRealPath) {
    const sim::TempFolder folder;
    const std::filesystem::path socket = folder.path() / "wlan0";
    const sim::WlanDaemon daemon(socket);

    EXPECT_EQ(wpa_ctrl_open(socket.c_str()), nullptr);

    standin::setWpaRoot("/");
    wpa_ctrl* connection = wpa_ctrl_open(socket.c_str());
    EXPECT_NE(connection, nullptr);
    wpa_ctrl_close(connection);
}

}  // namespace
