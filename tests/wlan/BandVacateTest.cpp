/*
 * Drives the clearing of the 5 GHz band from the modem's request down to the CHAN_SWITCH commands
 * that simulated access point daemons receive. A test fills the link tables, asks the manager or
 * lets a simulated modem ask, and compares the verdict; then it lets a held switch end and checks
 * the announcement, the pending switch and the monitor connections. The daemons hold their
 * switches until a test releases them, so order and timing are the test's choice. Later fixtures
 * repeat this through a DSD client and on other boards, and two tests feed the state machine
 * directly.
 */
#include "modem/VekUmoDsd.h"
#include "sim/modem/Modem.h"
#include "sim/wlan/WlanDaemon.h"
#include "sim/wlan/WlanDriver.h"
#include "support/Resources.h"
#include "wlan/SupplicantFixture.h"
#include "wlan/UnlicensedWifiManager.h"
#include "wlan/VekDriverInterface.h"
#include "wlan/WiFiVacateStateMachine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr VekFreqBand kLow = VEK_BAND_2_4GHZ;
constexpr VekFreqBand kHigh = VEK_BAND_5GHZ;
constexpr int kLowMHz = 2412;
constexpr int kHighMHz = 5180;
// Moving away is a switch to 2412 and moving back is one to 5180. The tests compare these commands
// whole, so a library that picked another free channel would fail them.
constexpr char kMoveAway[] = "CHAN_SWITCH 1 2412";
constexpr char kMoveBack[] = "CHAN_SWITCH 1 5180";
constexpr char kWhereAreYou[] = "STATUS";

_Wlan connected(VekWiFiModeType mode, VekFreqBand band) {
    _Wlan status;
    status.state = state_connected;
    status.mode = mode;
    status.freqBand = band;
    return status;
}

_Wlan station(VekFreqBand band) {
    return connected(VEK_WIFI_MODE_STA, band);
}

_Wlan softAp(VekFreqBand band) {
    return connected(VEK_WIFI_MODE_SAP, band);
}

_Wlan groupOwner(VekFreqBand band) {
    return connected(VEK_WIFI_MODE_P2P_GO, band);
}

_Wlan groupClient(VekFreqBand band) {
    return connected(VEK_WIFI_MODE_P2P_CLIENT, band);
}

// Takes a copy of a connected link, so mode and band survive and the state alone differs. A row
// built with it shows that a link which is not connected does not count, whatever its band.
_Wlan down(_Wlan status) {
    status.state = state_disconnected;
    return status;
}

class BandVacateTest : public SupplicantFixture {
protected:
    // Both events are hooked up before a test body runs, with this fixture as the callback's data.
    // An announcement that arrives during a test therefore lands in `announced`, in order of
    // arrival.
    explicit BandVacateTest(const char* board = "merlin") : SupplicantFixture(board) {
        for (const SrmEvent event : {SRM_WIFI_AP_INFO_EVENT, SRM_WIFI_P2P_INFO_EVENT}) {
            srm.regEventCallback(event, noteAnnouncement, this);
        }
    }

    // Static, because the callback carries its object as a plain pointer, which is cast back here.
    // The payload has to describe a connected link; its network type is kept beside the event,
    // since the pair tells the two kinds of access point apart.
    static void noteAnnouncement(SrmEvent event, const void* payload, void* self) {
        const auto& link = *static_cast<const VekSrmSqiChangeEventData*>(payload);
        EXPECT_EQ(link.status, state_connected);
        static_cast<BandVacateTest*>(self)->announced.emplace_back(event, link.network_type);
    }

    // Looked up at each use instead of being kept, because a test may delete the instance in
    // between. The next call then yields a new one that refuses requests until it has been
    // initialised.
    static UnlicensedWifiManager& manager() { return *UnlicensedWifiManager::getInstance(); }

    /// One kind of access point: its daemon, its table and what announces it.
    struct AccessPoint {
        const char* name;
        sim::WlanDaemon& daemon;
        supplicantType_t type;
        // Builds the link status for this kind in a given band, so that a test can loop over both
        // kinds without naming their modes.
        _Wlan (*on)(VekFreqBand);
        // The pair that noteAnnouncement() records when a switch of this access point ends.
        std::pair<SrmEvent, vek_rat_type> announcement;
    };

    // The entries hold references to the fixture's own daemons, so they are valid only as long as
    // the fixture, even though the array is returned by value.
    std::array<AccessPoint, 2> accessPoints() {
        return {{
            {"soft access point",
             hostapd,
             SUPPLICANT_SAP,
             softAp,
             {SRM_WIFI_AP_INFO_EVENT, rat_softap}},
            {"group owner", p2p, SUPPLICANT_P2P, groupOwner, {SRM_WIFI_P2P_INFO_EVENT, rat_p2p}},
        }};
    }

    /// The modem's request, on a device with these three links.
    bool vacate(const _Wlan& sap, const _Wlan& p2pLink = {}, const _Wlan& sta = {}) {
        // All three tables are written on every call, including those left at their default. A
        // link from an earlier call would otherwise still be there and take part in the next
        // verdict.
        srm.putResourceInfo(VEK_RESOURCE_SOFTAP, &sap);
        srm.putResourceInfo(VEK_RESOURCE_P2P, &p2pLink);
        srm.putResourceInfo(VEK_RESOURCE_STATION, &sta);
        // Repeated for each request: the instance may be new, or the simulated driver may have
        // been set up differently since the last one. The request comes last because a manager
        // that was not initialised answers false.
        manager().initialize(&srm, &vek->getCom());
        return manager().sendWiFiVacateRequest(WIFI_VACATE_REQ_START);
    }

    /// The modem's request, on a device where only `ap` runs, in `band` by its table.
    bool vacate(const AccessPoint& ap, VekFreqBand band) {
        // The table depends on the kind of access point; the other two stay at their default,
        // which counts as not connected.
        return ap.type == SUPPLICANT_SAP ? vacate(ap.on(band)) : vacate({}, ap.on(band));
    }

    // The release is expected to answer false even when it starts a move back, so callers look at
    // the daemon's commands to see what it did.
    static void endVacate() {
        EXPECT_FALSE(manager().sendWiFiVacateRequest(WIFI_VACATE_REQ_NOT_REQUIRED));
    }

    /// Lets the daemon finish its switch, and answers whether that was announced.
    bool finish(sim::WlanDaemon& daemon) {
        // Counted before the switch is released, so it works whatever is already in the list: with
        // two announcements recorded, the third is awaited. If the daemon has no switch to finish,
        // the answer is false at once, without stepping the loop.
        const size_t expected = announced.size() + 1;
        return daemon.finishSwitch() && stepUntil([&] { return announced.size() == expected; });
    }

    /// Lets every switch under way finish, expects each that the library waits for to be heard,
    /// and sets both access points up anew on 5 GHz, as on a device that starts afresh.
    void settle() {
        for (const AccessPoint& ap : accessPoints()) {
            // The library's own view decides whether an announcement is due. Waiting without a
            // pending switch would run into the step limit for an end that nobody listens for.
            if (wrapper.getPendingChanSwitch(ap.type)) {
                EXPECT_TRUE(finish(ap.daemon)) << ap.name << ": the end of its switch went unheard";
            }
            // The daemon may still hold a switch that the library has stopped waiting for, or that
            // a test ended by a made-up event. It is released here with the result ignored, since
            // often there is none.
            ap.daemon.finishSwitch();
            // Set last, because a switch that finishes moves the daemon to its target. Without
            // this, the next case would start on 2.4 GHz and its move away would not happen.
            ap.daemon.setFrequency(kHighMHz);
        }
    }

    // A switch stays under way until a test finishes it. A derived fixture that overrides this has
    // to call it, or switches would end on their own and finish() would find nothing to release.
    void SetUp() override {
        hostapd.holdSwitches(true);
        p2p.holdSwitches(true);
    }

    sim::WlanDriver driver;
    sim::Hostapd hostapd{root};
    sim::Supplicant p2p{root, "p2p0"};
    // Grows with each announcement and is not emptied by settle(), which may even add to it. A
    // test that compares the whole list or an absolute size has to clear it between cases.
    std::vector<std::pair<SrmEvent, vek_rat_type>> announced;
};

// The daemons finish in one order on the way out and in the other on the way back, so an
// implementation that handles only one monitored connection at a time, or expects a fixed order,
// fails. The four announcements come out as sap, group, group, sap.
TEST_F(BandVacateTest, BothAccessPointsMoveAwayAndBackWhicheverFinishesFirst) {
    ASSERT_TRUE(vacate(softAp(kHigh), groupOwner(kHigh)));
    ASSERT_TRUE(finish(hostapd));
    ASSERT_TRUE(finish(p2p));
    // The machines move an access point back only after it was reported on 2.4 GHz. Without these
    // two reports the release below would send no command.
    manager().updateWiFiStatusChangeEvent(softAp(kLow));
    manager().updateWiFiStatusChangeEvent(groupOwner(kLow));

    endVacate();
    ASSERT_TRUE(finish(p2p));
    ASSERT_TRUE(finish(hostapd));

    const auto sap = Pair(SRM_WIFI_AP_INFO_EVENT, rat_softap);
    const auto group = Pair(SRM_WIFI_P2P_INFO_EVENT, rat_p2p);
    EXPECT_THAT(announced, ElementsAre(sap, group, group, sap));
    EXPECT_THAT(hostapd.commands.takeAll(), ElementsAre(kMoveAway, kMoveBack));
    EXPECT_THAT(p2p.commands.takeAll(), ElementsAre(kMoveAway, kMoveBack));
    // Once the last end has been heard, no daemon may have a monitor attached, and stopping the
    // monitor has to report that there was nothing to stop.
    EXPECT_EQ(hostapd.monitorCount() + p2p.monitorCount(), 0U);
    EXPECT_FALSE(wrapper.stopMonitorChanSwitchChange()) << "the monitor was left on";
}

// Two switches are under way when the connection of one is closed. The end of the other must then
// be enough to stop the monitor; if the closed one were still counted, it would stay on.
TEST_F(BandVacateTest, ASwitchWhoseConnectionClosedIsNoLongerWaitedFor) {
    ASSERT_TRUE(vacate(softAp(kHigh), groupOwner(kHigh)));
    wrapper.disconnectFromSupplicant(SUPPLICANT_P2P);

    ASSERT_TRUE(finish(hostapd));

    EXPECT_FALSE(wrapper.stopMonitorChanSwitchChange()) << "the monitor was left on";
}

TEST_F(BandVacateTest, OnlyAnAccessPointThatComesUpOn5GhzDuringTheVacateIsMoved) {
    // Starts a vacate with nothing to move, as both links are on 2.4 GHz. It stays in force, so
    // later link reports are judged by it.
    ASSERT_TRUE(vacate(softAp(kLow), groupClient(kLow)));
    // Five reports that must move nothing: a station and a group client, which are no access
    // points; a group owner in no valid band; a mode value outside those used here; and a soft
    // access point that is down.
    for (const _Wlan& status :
         {station(kHigh), groupClient(kHigh), groupOwner(VEK_BAND_INVALID),
          connected(static_cast<VekWiFiModeType>(4), kHigh), down(softAp(kHigh))}) {
        manager().updateWiFiStatusChangeEvent(status);
    }
    EXPECT_TRUE(hostapd.commands.empty() && p2p.commands.empty());

    // The same kind of report has an effect only between request and release. The group owner
    // arrives during the vacate and is moved; the soft access point arrives after it ended and
    // stays.
    manager().updateWiFiStatusChangeEvent(groupOwner(kHigh));
    endVacate();
    manager().updateWiFiStatusChangeEvent(softAp(kHigh));

    EXPECT_THAT(p2p.commands.takeAll(), ElementsAre(kMoveAway));
    EXPECT_THAT(hostapd.commands.takeAll(), IsEmpty());
}

// Runs the same table twice, first with a driver that offers channels and then without nl80211. A
// connected station decides ahead of a P2P client: a low station with a high client gives true. An
// access point on 5 GHz turns the verdict false only where it cannot be moved, which is why a low
// station beside one gives true in the first pass and false in the second.
TEST_F(BandVacateTest, TheVerdictFollowsTheLinksAndTheDriver) {
    const struct {
        const char* device;
        _Wlan sap, p2p, sta;
        bool withDriver, withoutDriver;
    } cases[] = {
        {"nothing connected", {}, down(groupOwner(kLow)), down(station(kLow)), false, false},
        {"low station", {}, {}, station(kLow), true, true},
        {"high station", {}, {}, station(kHigh), false, false},
        {"high station, access point", softAp(kLow), {}, station(kHigh), false, false},
        {"low station, access point", softAp(kHigh), {}, station(kLow), true, false},
        {"low station, high client", {}, groupClient(kHigh), station(kLow), true, true},
        {"soft access point", softAp(kHigh), {}, {}, true, false},
        {"group owner", {}, groupOwner(kHigh), {}, true, false},
        {"low client", {}, groupClient(kLow), {}, true, true},
        {"low client, access point", softAp(kHigh), groupClient(kLow), {}, true, false},
        {"high client, access point", softAp(kLow), groupClient(kHigh), {}, false, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(vacate(row.sap, row.p2p, row.sta), row.withDriver) << row.device;
        EXPECT_TRUE(manager().getVacateRunningFlag());
        // A row with an access point on 5 GHz leaves a switch under way. It has to end here, or
        // the next row would be judged by that switch and not by its own links.
        settle();
    }

    // From here on the manager cannot set up its driver access, so no vacate is marked as running.
    // Verdicts that need no move, such as that of a low station alone, still come out true.
    driver.setUp({.hasNl80211 = false});
    for (const auto& row : cases) {
        EXPECT_EQ(vacate(row.sap, row.p2p, row.sta), row.withoutDriver) << row.device;
        EXPECT_FALSE(manager().getVacateRunningFlag());
        settle();
    }
}

// A refused command and a daemon that is gone must both leave neither a monitor nor a descriptor
// behind, and must not block the next switch.
TEST_F(BandVacateTest, ASwitchThatFailsLeavesNoConnectionAndTheNextVacateWorks) {
    // Goes through one vacate before descriptors are counted, so that whatever the first one opens
    // and keeps belongs to the baseline.
    vacate({});
    const long descriptors = openDescriptorCount();
    for (const char* reply : {"FAIL\n", "UNKNOWN COMMAND\n", ""}) {
        p2p.setAnswer("CHAN_SWITCH", reply);
        vacate({}, groupOwner(kHigh));
        EXPECT_THAT(p2p.commands.takeAll(), ElementsAre(kMoveAway));
        EXPECT_EQ(p2p.monitorCount(), 0U) << reply;
    }
    hostapd.stop();
    vacate(softAp(kHigh));
    hostapd.restart();
    // Polled, because the count may take a moment to drop, and compared with "at most", because
    // fewer open descriptors than in the baseline are no leak.
    EXPECT_TRUE(sim::waitUntil([&] { return openDescriptorCount() <= descriptors; }));
    EXPECT_FALSE(wrapper.stopMonitorChanSwitchChange()) << "the monitor went on";

    ASSERT_TRUE(vacate(softAp(kHigh)));
    EXPECT_TRUE(finish(hostapd));
}

// The monitor is refused while the connection is set up, and the daemon is helpful again before
// the switch. The move itself works, but its end is not heard.
TEST_F(BandVacateTest, ARefusedMonitorCostsOneSwitchItsEndButNotTheNext) {
    hostapd.setMood(sim::WlanDaemon::Mood::REFUSING);
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_SAP));
    hostapd.setMood(sim::WlanDaemon::Mood::HELPFUL);
    ASSERT_TRUE(vacate(softAp(kHigh)));
    // The daemon's switch is finished directly, not through finish(), which would wait for an
    // announcement that does not come.
    ASSERT_TRUE(hostapd.finishSwitch());

    // Unheard, it is still the latest switch: the table that knows nothing of it is corrected.
    EXPECT_TRUE(vacate(softAp(kHigh)));
    // The second request sends STATUS and no second CHAN_SWITCH: the table still says 5 GHz, but
    // the daemon answers that it runs on 2412, so the band counts as vacated.
    EXPECT_THAT(hostapd.commands.takeAll(), ElementsAre(kMoveAway, kWhereAreYou));

    hostapd.setFrequency(kHighMHz);
    ASSERT_TRUE(vacate(softAp(kHigh)));
    EXPECT_TRUE(finish(hostapd));
}

// A restart loses the held switch. The library must neither take the old switch for the new one
// nor answer true on the strength of a command that the daemon no longer remembers.
TEST_F(BandVacateTest, ASwitchThatARestartedDaemonForgotIsNotWaitedForInPlaceOfTheNext) {
    ASSERT_TRUE(vacate(softAp(kHigh)));
    hostapd.restart();

    ASSERT_TRUE(vacate(softAp(kHigh)));
    EXPECT_TRUE(finish(hostapd));
    // No STATUS is sent here: the first switch is still pending when the second request arrives,
    // so the library simply commands the move again.
    EXPECT_THAT(hostapd.commands.takeAll(), ElementsAre(kMoveAway, kMoveAway));

    // One that refuses the next switch keeps the band, whatever it was asked before it restarted.
    hostapd.setFrequency(kHighMHz);
    ASSERT_TRUE(vacate(softAp(kHigh)));
    hostapd.restart();
    hostapd.setAnswer("CHAN_SWITCH", "FAIL\n");
    EXPECT_FALSE(vacate(softAp(kHigh)));
    // STATUS comes first because the previous switch was heard to end while the table says 5 GHz.
    // The answer is 5180, so the move is sent; after the restart it is sent again, refused, and
    // nothing stays pending.
    EXPECT_THAT(hostapd.commands.takeAll(), ElementsAre(kWhereAreYou, kMoveAway, kMoveAway));
    EXPECT_FALSE(wrapper.getPendingChanSwitch(SUPPLICANT_SAP));
}

// Three switches of one access point follow each other closely: away, back, away. The end of the
// second is still in the socket when the third begins, so it must be told apart from the end of
// the third by its frequency.
TEST_F(BandVacateTest, TheUnreadEndOfAnEarlierSwitchLeavesTheLatestUnderWay) {
    for (const AccessPoint& ap : accessPoints()) {
        SCOPED_TRACE(ap.name);
        ASSERT_TRUE(vacate(ap, kHigh));
        ASSERT_TRUE(finish(ap.daemon));
        manager().updateWiFiStatusChangeEvent(ap.on(kLow));
        endVacate();
        // The move back is over, its end still unread, when the band is demanded again.
        ASSERT_TRUE(ap.daemon.finishSwitch());
        // The table says 2.4 GHz, yet the library has a switch to 5180 pending and therefore moves
        // the access point again. No STATUS appears among the commands.
        EXPECT_TRUE(vacate(ap, kLow));
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kMoveAway, kMoveBack, kMoveAway));

        // The move back's end is announced; the move away is still waited for on its connection,
        // and by its machine, which a report that lags behind does not make move again.
        ASSERT_TRUE(stepUntil([&] { return announced.size() == 2; }));
        EXPECT_EQ(wrapper.getPendingChanSwitch(ap.type), kLowMHz);
        EXPECT_EQ(ap.daemon.monitorCount(), 1U);
        manager().updateWiFiStatusChangeEvent(ap.on(kHigh));
        EXPECT_TRUE(ap.daemon.commands.empty());

        EXPECT_TRUE(finish(ap.daemon)) << "the end of the move away went unheard";
        EXPECT_EQ(ap.daemon.frequency(), kLowMHz);
        EXPECT_EQ(ap.daemon.monitorCount(), 0U);
        // Takes the three announcements and empties the list in one step, so that the end which
        // settle() awaits below is not mixed up with them.
        EXPECT_THAT(std::exchange(announced, {}),
                    ElementsAre(ap.announcement, ap.announcement, ap.announcement));
        // Its machine heard that end: reported there, the access point moves back once released.
        manager().updateWiFiStatusChangeEvent(ap.on(kLow));
        endVacate();
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kMoveBack));
        settle();
        announced.clear();
    }
}

// The boolean tells whether the switch to 2412 is still pending after the event. An end with no
// frequency, or with one that is no number, such as 24x2, counts for the pending switch; 5180 is a
// valid but different frequency and leaves it pending. All of them are announced.
TEST_F(BandVacateTest, AnEndEndsThePendingSwitchUnlessItNamesAnotherFrequency) {
    const std::pair<const char*, bool> cases[] = {
        {"AP-CSA-FINISHED freq=2412 dfs=0", false},
        {"AP-CSA-FINISHED dfs=0 freq=2412", false},
        {"AP-CSA-FINISHED", false},
        {"AP-CSA-FINISHED freq=24x2 dfs=0", false},
        {"AP-CSA-FINISHED freq=5180 dfs=0", true},
    };
    for (const auto& [event, stillPending] : cases) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(vacate(softAp(kHigh)));
        // Sent by hand, so the simulated daemon itself still holds its switch. settle() releases
        // it afterwards, and hears its end only in the last row.
        hostapd.sendEvent(event);
        EXPECT_TRUE(stepUntil([&] { return announced.size() == 1; }));
        EXPECT_EQ(wrapper.getPendingChanSwitch(SUPPLICANT_SAP).has_value(), stillPending);
        EXPECT_EQ(hostapd.monitorCount(), stillPending ? 1U : 0U);
        settle();
        announced.clear();
    }
}

// The last switch heard went to 5 GHz while the table says 2.4 GHz, so the library asks the
// daemon. When the answer yields no usable band, it assumes 5 GHz and commands the move instead of
// believing the table.
TEST_F(BandVacateTest, AStaleTableThatTheDaemonCannotCorrectCountsAsOn5Ghz) {
    // 2040 bytes, so that the buffer of 2047 ends in "freq=51".
    const std::string filler = "x=" + std::string(2037, 'y') + "\n";
    const struct {
        const char* name;
        std::string status;
        /// Where the access point really runs.
        int mhz;
        bool vacated;
    } cases[] = {
        {"no frequency", "state=ENABLED\nchannel=36\n", kHighMHz, true},
        {"refused", "FAIL\n", kHighMHz, true},
        {"no channel", "state=ENABLED\nfreq=0\n", kHighMHz, true},
        {"neither band", "state=ENABLED\nfreq=4000\n", kHighMHz, true},
        {"cut", filler + "freq=5180\nchannel=36\n", kHighMHz, true},
        {"on 2.4 GHz after all", "state=ENABLED\n", kLowMHz, false},
    };
    for (const AccessPoint& ap : accessPoints()) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(ap.name) + ", " + row.name);
            // Moved away and back; the table has heard of the first move only.
            ASSERT_TRUE(vacate(ap, kHigh));
            ASSERT_TRUE(finish(ap.daemon));
            manager().updateWiFiStatusChangeEvent(ap.on(kLow));
            endVacate();
            ASSERT_TRUE(finish(ap.daemon));
            ap.daemon.setFrequency(row.mhz);
            ap.daemon.setAnswer("STATUS", row.status);
            // Drops the two moves of the preparation, so that the comparison below sees just the
            // question and the command of the request under test.
            ap.daemon.commands.takeAll();

            // The daemon's answer to the switch decides.
            EXPECT_EQ(vacate(ap, kLow), row.vacated);
            EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kWhereAreYou, kMoveAway));
            announced.clear();
            settle();
        }
    }
}

// Each row lets the wait run out and then asks again. A switch still under way makes the daemon
// refuse another, so the verdict is false; one given up leaves it on 5180 and it is moved anew;
// one whose end was lost has already put it on 2412, so STATUS alone is enough.
TEST_F(BandVacateTest, ASwitchWhoseEndNeverComesIsWaitedForOnlySoLong) {
    const struct {
        // Returns nothing, because the fatal assertions in the rows below need a void function.
        // Such an assertion leaves only the lambda, not the test.
        const char* name;
        /// What becomes of the switch, without a word to the library.
        void (*fate)(sim::WlanDaemon&);
        std::vector<std::string> commands;
        bool vacated;
    } cases[] = {
        {"still under way", [](sim::WlanDaemon&) {}, {kWhereAreYou, kMoveAway}, false},
        {"given up",
         [](sim::WlanDaemon& daemon) { ASSERT_TRUE(daemon.abandonSwitch()); },
         {kWhereAreYou, kMoveAway},
         true},
        {"end lost",
         [](sim::WlanDaemon& daemon) { ASSERT_TRUE(daemon.finishSwitchUnheard()); },
         {kWhereAreYou},
         true},
    };
    for (const AccessPoint& ap : accessPoints()) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(ap.name) + ", " + row.name);
            ASSERT_TRUE(vacate(ap, kHigh));
            row.fate(ap.daemon);
            // Nothing is released here: the connection has to be closed by the library's own time
            // limit, while the loop is merely stepped.
            EXPECT_TRUE(stepUntil([&] { return ap.daemon.monitorCount() == 0; }))
                << "the connection is held for the switch";
            EXPECT_FALSE(wrapper.getPendingChanSwitch(ap.type));
            EXPECT_FALSE(wrapper.stopMonitorChanSwitchChange()) << "the monitor was left on";
            ap.daemon.commands.takeAll();

            // The daemon, not the switch it may have forgotten, says where the access point is.
            EXPECT_EQ(vacate(ap, kHigh), row.vacated);
            EXPECT_THAT(ap.daemon.commands.takeAll(), row.commands);
            settle();
        }
    }
}

// Of the 1000 rounds, the ten divisible by 100 go through a whole move. The others find the access
// point on 2.4 GHz and are replaced by the next request without a release.
TEST_F(BandVacateTest, AThousandVacatesLeakNoDescriptor) {
    vacate({});
    const long descriptors = openDescriptorCount();
    for (int round = 0; round < 1000; ++round) {
        // Most are cut short by the next, with their machines still alive.
        const bool moves = round % 100 == 0;
        if (moves) {
            // The move of a hundred rounds earlier left the daemon on 2412, and no move back
            // followed, as its link was not reported there. Without this line it would answer
            // STATUS with 2412, no switch would start and finish() would fail.
            hostapd.setFrequency(kHighMHz);
        }
        ASSERT_TRUE(vacate(softAp(moves ? kHigh : kLow)));
        if (moves) {
            ASSERT_TRUE(finish(hostapd));
            endVacate();
        }
    }
    EXPECT_TRUE(sim::waitUntil([&] { return openDescriptorCount() <= descriptors; }));
}

// The manager is deleted while its switch is under way, so the end arrives for an instance that no
// longer exists. The callback has to notice this, and the wrapper has to clear the pending switch
// all the same.
TEST_F(BandVacateTest, AManagerThatWasDeletedOrNeverInitialisedIsHarmless) {
    ASSERT_TRUE(vacate(softAp(kHigh)));
    UnlicensedWifiManager::deleteInstance();
    ASSERT_TRUE(hostapd.finishSwitch());
    EXPECT_TRUE(stepUntil([&] { return log.contains("UnlicensedWifiManager null self"); }));
    EXPECT_FALSE(wrapper.getPendingChanSwitch(SUPPLICANT_SAP)) << "its end was heard";

    // manager() creates a new instance here, which has not been initialised. Both the request and
    // the release have to be turned down without touching a daemon.
    EXPECT_FALSE(manager().sendWiFiVacateRequest(WIFI_VACATE_REQ_START));
    endVacate();

    hostapd.setFrequency(kHighMHz);
    ASSERT_TRUE(vacate(softAp(kHigh)));
    EXPECT_TRUE(finish(hostapd));
}

// Destroying the main object in the middle of a vacate must end it. The access point had been
// moved and reported on 2.4 GHz, so a vacate still in force would answer the release with a move
// back; the commands show the move away alone.
TEST_F(BandVacateTest, AVacateEndsWithTheMainObjectAndTheNextOneStartsAfresh) {
    ASSERT_TRUE(vacate(softAp(kHigh)));
    ASSERT_TRUE(finish(hostapd));
    manager().updateWiFiStatusChangeEvent(softAp(kLow));

    vek.reset();

    ASSERT_FALSE(manager().getVacateRunningFlag());
    endVacate();
    EXPECT_FALSE(manager().sendWiFiVacateRequest(WIFI_VACATE_REQ_START));
    EXPECT_THAT(hostapd.commands.takeAll(), ElementsAre(kMoveAway));

    // The helper vacate() works through the fixture's main object, which is gone, so the tables
    // and the manager are set up by hand for the successor.
    Vek successor;
    const _Wlan group = groupOwner(kHigh);
    successor.getSrm().putResourceInfo(VEK_RESOURCE_P2P, &group);
    manager().initialize(&successor.getSrm(), &successor.getCom());
    EXPECT_TRUE(manager().sendWiFiVacateRequest(WIFI_VACATE_REQ_START));
    EXPECT_THAT(p2p.commands.takeAll(), ElementsAre(kMoveAway));
}

// Feeds one machine per row and compares the commands it sends. A move back needs the whole
// sequence of 5 GHz, link down and 2.4 GHz before the end; a second loss of the link after that
// takes it away again. Seeing 5 GHz once more after a loss repeats the move away.
TEST_F(BandVacateTest, AMachineMovesItsAccessPointAndEndsAsItsEventsDemand) {
    constexpr auto kEnd = VACATE_EVENT_NOT_REQUIRED;
    constexpr auto kDown = VACATE_EVENT_LINK_DOWN;
    constexpr auto kOnLow = VACATE_EVENT_CONNECTED_2_4GHZ;
    constexpr auto kOnHigh = VACATE_EVENT_CONNECTED_5GHZ;
    constexpr auto kOther = static_cast<WiFiVacateFSMEventEnum_t>(4);
    // The last event of each row, and no earlier one, ends the machine.
    const std::pair<std::vector<WiFiVacateFSMEventEnum_t>, std::vector<std::string>> cases[] = {
        {{kDown, kOther, kEnd}, {}},
        {{kOnLow, kOnLow, kOther, kEnd}, {}},
        {{kOnLow, kOnHigh}, {}},
        {{kOnHigh, kOnHigh, kOther, kEnd}, {kMoveAway}},
        {{kOnHigh, kOnLow}, {kMoveAway}},
        {{kOnHigh, kDown, kEnd}, {kMoveAway}},
        {{kOnHigh, kDown, kDown, kOnLow, kEnd}, {kMoveAway, kMoveBack}},
        {{kOnHigh, kDown, kOnLow, kDown, kOnLow, kEnd}, {kMoveAway}},
        {{kOnHigh, kDown, kOnHigh, kEnd}, {kMoveAway, kMoveAway}},
    };
    VekDriverInterface driverInterface(WLAN_CHIPSET_DASK, vek->getCom(), false);
    ASSERT_EQ(driverInterface.initialize(nullptr, nullptr, WLAN_CHIPSET_DASK), VEK_RET_OK);

    for (const auto& [events, commands] : cases) {
        SCOPED_TRACE(testing::PrintToString(events));
        WiFiVacateStateMachine machine(&driverInterface, &wrapper, VEK_WIFI_MODE_SAP,
                                       VACATE_STATE_UNKNOWN);
        bool ended = false;
        machine.registerFSMDestoryCb([](void* flag) { *static_cast<bool*>(flag) = true; }, &ended);
        // A second registration has to be rejected and the first kept. If the new callback took
        // its place, FAIL() would fire and `ended` would stay false.
        EXPECT_FALSE(machine.registerFSMDestoryCb([](void*) { FAIL(); }, nullptr));
        for (const WiFiVacateFSMEventEnum_t event : events) {
            // Checked before every event, so a machine that ends too early is caught at that event
            // and not merely at the end of the row.
            EXPECT_FALSE(ended);
            machine.processEvent(event);
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(hostapd.commands.takeAll(), commands);
    }
}

// Each row stops the move at a different check, which its log text identifies. The second row has
// neither a fitting mode nor channels and must complain about the mode, so that check comes first.
// The event that ends the vacate follows in each case and has to be survived too.
TEST_F(BandVacateTest, AMachineThatCannotMoveItsAccessPointSaysWhy) {
    VekDriverInterface noChannels(WLAN_CHIPSET_UNKNOWN, vek->getCom(), false);
    const std::tuple<VekDriverInterface*, VekWiFiModeType, WiFiVacateFSMStateEnum_t, const char*>
        cases[] = {
            {nullptr, VEK_WIFI_MODE_SAP, VACATE_STATE_UNKNOWN, "is NULL, cannot vacate"},
            {&noChannels, VEK_WIFI_MODE_STA, VACATE_STATE_UNKNOWN, "Invalid wifi operation mode"},
            {&noChannels, VEK_WIFI_MODE_SAP, VACATE_STATE_UNKNOWN, "No available channel"},
            {&noChannels, VEK_WIFI_MODE_SAP, VACATE_STATE_DESTROY, "No handler mapping"},
        };
    for (const auto& [driverInterface, mode, state, reason] : cases) {
        WiFiVacateStateMachine machine(driverInterface, &wrapper, mode, state);
        machine.processEvent(VACATE_EVENT_CONNECTED_5GHZ);
        machine.processEvent(VACATE_EVENT_NOT_REQUIRED);
        EXPECT_TRUE(log.contains(reason)) << reason;
    }
    EXPECT_THAT(hostapd.commands.takeAll(), IsEmpty());
}

/// The modem beside the device, asking for the band through a DSD client of the test's own.
class ModemBandVacateTest : public BandVacateTest {
protected:
    explicit ModemBandVacateTest(const char* board = "merlin") : BandVacateTest(board) {}

    void SetUp() override {
        // The daemons have to hold their switches before the client exists, and the modem has to
        // be listening before a test demands the band, or the demand could get lost.
        BandVacateTest::SetUp();
        dsd = std::make_unique<VekUmoDsd>(srm, vek->getCom(), vek->getTimer(), nullptr,
                                          DSD_PRIMARY_SUBS);
        ASSERT_TRUE(stepUntil([&] { return modem.dsd.isListening(); }));
    }

    /// The modem demands the band of a device with these links, and is answered.
    sim::Bytes demandBand(const _Wlan& sap, const _Wlan& p2pLink = {}, const _Wlan& sta = {}) {
        // The manager is not called here: the demand travels from the simulated modem through the
        // client under test, and the acknowledgement is what comes back to the modem.
        srm.putResourceInfo(VEK_RESOURCE_SOFTAP, &sap);
        srm.putResourceInfo(VEK_RESOURCE_P2P, &p2pLink);
        srm.putResourceInfo(VEK_RESOURCE_STATION, &sta);
        EXPECT_TRUE(modem.dsd.demandBand());
        std::optional<sim::ModemRequest> answer;
        EXPECT_TRUE(stepUntil([&] {
            answer = modem.dsd.nextRequest(DSD_WIFI_BAND_VACATE_ACK_REQ, {});
            return answer.has_value();
        }));
        // Without an answer the result is empty, which equals neither expected reply, so the
        // caller's comparison fails as well.
        return answer ? answer->bytes : sim::Bytes{};
    }

    const sim::Bytes kVacated = {1, 0, 0, 0};
    const sim::Bytes kNotVacated = {0, 0, 0, 0};

    sim::Modem modem;
    // Created in SetUp() and, as the last member, destroyed first, while the simulated modem and
    // the base fixture's objects that it was given still exist.
    std::unique_ptr<VekUmoDsd> dsd;
};

// A single access point that stays in the band is enough for a negative answer, even beside one
// that moved or a station on 2.4 GHz. A P2P client on 5 GHz has the same effect, since it cannot
// be moved.
TEST_F(ModemBandVacateTest, TheBandIsVacatedOnlyWhenEveryAccessPointHasLeftItOrIsLeaving) {
    // A radio whose one channel is 5180. An access point on 5 GHz then has nowhere to go, and the
    // refusal comes from the library, not from the daemon.
    const sim::Radio noFreeLowChannel = {{NL80211_BAND_5GHZ, {60}, {{5180}}}};
    const struct {
        const char* device;
        _Wlan sap, p2p, sta;
        /// Answers FAIL to the switch, and to everything else.
        sim::WlanDaemon* refusing;
        bool lowChannelFree;
        bool vacated;
    } cases[] = {
        {"access point on 2.4 GHz", softAp(kLow), {}, {}, nullptr, true, true},
        {"access point moved", softAp(kHigh), {}, {}, nullptr, true, true},
        {"one on 2.4 GHz, one moved", softAp(kLow), groupOwner(kHigh), {}, nullptr, true, true},
        {"both moved, low station", softAp(kHigh), groupOwner(kHigh), station(kLow), nullptr, true,
         true},
        {"switch refused", softAp(kHigh), {}, {}, &hostapd, true, false},
        {"switch refused, low station", softAp(kHigh), {}, station(kLow), &hostapd, true, false},
        {"one moved, one refused", softAp(kHigh), groupOwner(kHigh), {}, &p2p, true, false},
        {"no free 2.4 GHz channel", softAp(kHigh), {}, {}, nullptr, false, false},
        {"no free 2.4 GHz channel, low station",
         {},
         groupOwner(kHigh),
         station(kLow),
         nullptr,
         false,
         false},
        {"access point on no known band", softAp(VEK_BAND_INVALID), {}, {}, nullptr, true, false},
        {"moved, low P2P client", softAp(kHigh), groupClient(kLow), {}, nullptr, true, true},
        {"refused, low P2P client", softAp(kHigh), groupClient(kLow), {}, &hostapd, true, false},
        {"no channel, low P2P client", softAp(kHigh), groupClient(kLow), {}, nullptr, false, false},
        {"on 2.4 GHz, high P2P client", softAp(kLow), groupClient(kHigh), {}, nullptr, true, false},
    };
    for (const auto& row : cases) {
        driver.setUp(row.lowChannelFree ? sim::WlanDriver::Setup{}
                                        : sim::WlanDriver::Setup{.radio = noFreeLowChannel});
        if (row.refusing != nullptr) {
            row.refusing->setMood(sim::WlanDaemon::Mood::REFUSING);
        }
        EXPECT_EQ(demandBand(row.sap, row.p2p, row.sta), row.vacated ? kVacated : kNotVacated)
            << row.device;
        if (row.refusing != nullptr) {
            // Restored before settle(), which may still have to finish the switch of the other
            // access point and must leave helpful daemons for the next row.
            row.refusing->setMood(sim::WlanDaemon::Mood::HELPFUL);
        }
        settle();
    }
}

// For both kinds of access point, the demand is repeated at each stage of a switch: under way,
// over but unread, over and heard, moving back, and moved back. The answer has to follow the
// latest switch or the daemon, not the table, which lags behind.
TEST_F(ModemBandVacateTest, ARepeatedDemandIsAnsweredByWhereTheAccessPointRunsOrIsGoing) {
    for (const AccessPoint& ap : accessPoints()) {
        SCOPED_TRACE(ap.name);
        // The tables keep what the first demand found until the measurement library reports.
        const auto demand = [&](VekFreqBand band) {
            const _Wlan status = ap.on(band);
            return ap.type == SUPPLICANT_SAP ? demandBand(status) : demandBand({}, status);
        };
        // Moves the access point away, from 5 GHz, with no other switch under way.
        const auto demandFirst = [&] {
            EXPECT_EQ(demand(kHigh), kVacated);
            const std::vector<std::string> commands = ap.daemon.commands.takeAll();
            // Only the last command is compared, because STATUS may precede it: after an earlier
            // switch was heard to end, the library first asks where the access point runs.
            return !commands.empty() && commands.back() == kMoveAway;
        };
        // Whatever the library still has under way is finished first, and would be announced.
        const auto announcedOnce = [&] {
            settle();
            // Compares with a list of exactly one element and empties the record, so both a
            // missing and a doubled announcement fail, and the next stage starts from nothing.
            return std::exchange(announced, {}) == decltype(announced){ap.announcement};
        };

        // While the switch is under way, the daemon refuses a second one.
        ASSERT_TRUE(demandFirst());
        // The second command is refused, yet the answer is positive, because the pending switch
        // already leads to 2412.
        EXPECT_EQ(demand(kHigh), kVacated) << "under way";
        EXPECT_TRUE(finish(ap.daemon)) << "under way";
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kMoveAway));
        EXPECT_TRUE(announcedOnce()) << "under way";

        // Over, but not yet read: the loop may take the demand or the end first.
        ASSERT_TRUE(demandFirst());
        ASSERT_TRUE(ap.daemon.finishSwitch());
        EXPECT_EQ(demand(kHigh), kVacated) << "unread";
        EXPECT_TRUE(stepUntil([&] { return !announced.empty(); })) << "unread";
        // If the demand is read first, the switch still counts as pending and CHAN_SWITCH is
        // repeated. If the end is read first, STATUS is sent and answers 2412.
        EXPECT_THAT(ap.daemon.commands.takeAll(),
                    testing::AnyOf(ElementsAre(kMoveAway), ElementsAre(kWhereAreYou)));
        EXPECT_TRUE(announcedOnce()) << "unread";

        // Over and heard: the access point is asked where it runs, and left there.
        ASSERT_TRUE(demandFirst());
        ASSERT_TRUE(finish(ap.daemon));
        EXPECT_EQ(demand(kHigh), kVacated) << "heard";
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kWhereAreYou));
        EXPECT_TRUE(announcedOnce()) << "heard";

        // Moved away, reported there, and on its way back once the band is released.
        const auto moveBack = [&] {
            // Uses expectations that do not return, so the lambda runs on to its end and failures
            // are reported without leaving a stage half done.
            EXPECT_TRUE(demandFirst());
            EXPECT_TRUE(finish(ap.daemon));
            const _Wlan moved = ap.on(kLow);
            srm.putResourceInfo(ap.type == SUPPLICANT_SAP ? VEK_RESOURCE_SOFTAP : VEK_RESOURCE_P2P,
                                &moved);
            manager().updateWiFiStatusChangeEvent(moved);
            EXPECT_TRUE(modem.dsd.releaseBand());
            // demandFirst() has emptied the command list, so the first new entry is the move back.
            // Waiting for it makes sure that the release has been handled before the next demand.
            EXPECT_TRUE(stepUntil([&] { return !ap.daemon.commands.empty(); }));
        };

        // Demanded again while it moves back: it cannot leave before it has arrived.
        moveBack();
        EXPECT_EQ(demand(kLow), kNotVacated) << "moving back";
        // The move away is attempted and refused, as the daemon is busy with the move back. The
        // pending switch leads to 5180, so here a refusal means that the band is not vacated.
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kMoveBack, kMoveAway));
        EXPECT_TRUE(finish(ap.daemon)) << "moving back";
        EXPECT_EQ(ap.daemon.frequency(), kHighMHz);
        announced.clear();
        settle();

        // Demanded again once it is back, and reported nowhere since: it is moved away again.
        moveBack();
        ASSERT_TRUE(finish(ap.daemon));
        EXPECT_EQ(demand(kLow), kVacated) << "moved back";
        // The end of the move back was heard, so the library distrusts the table's 2.4 GHz, asks,
        // is told 5180 and sends the move.
        EXPECT_THAT(ap.daemon.commands.takeAll(), ElementsAre(kMoveBack, kWhereAreYou, kMoveAway));
        ASSERT_TRUE(finish(ap.daemon));
        EXPECT_EQ(ap.daemon.frequency(), kLowMHz);
        announced.clear();
        settle();
    }
}

class ModemBandVacateOnVelmTest : public ModemBandVacateTest {
protected:
    ModemBandVacateOnVelmTest() : ModemBandVacateTest("kestrel") {}
};

// On this board the vacate runs but finds no channel to move to. An access point on 5 GHz gives a
// negative answer whatever the other links are, and one already on 2.4 GHz a positive one; neither
// daemon gets a single command, not even STATUS.
TEST_F(ModemBandVacateOnVelmTest, ADriverThatOffersNoChannelMovesNothingAndVacatesNothing) {
    EXPECT_EQ(demandBand(softAp(kHigh)), kNotVacated);
    EXPECT_EQ(demandBand({}, groupOwner(kHigh), station(kLow)), kNotVacated);
    EXPECT_EQ(demandBand(softAp(kHigh), groupClient(kLow)), kNotVacated);
    EXPECT_TRUE(manager().getVacateRunningFlag());
    EXPECT_EQ(demandBand(softAp(kLow)), kVacated);
    EXPECT_TRUE(hostapd.commands.empty() && p2p.commands.empty());
}

class BandVacateOnOrunTest : public BandVacateTest {
protected:
    BandVacateOnOrunTest() : BandVacateTest("osprey") {}
};

TEST_F(BandVacateOnOrunTest, TheSoftAccessPointHasAnInterfaceOfItsOwn) {
    // This daemon was not told to hold switches, so its move finishes without a call to
    // finishSwitch(), and waiting for the announcement is enough. The fixture's own daemon must
    // stay untouched.
    sim::Hostapd own(root, "softap0");

    ASSERT_TRUE(vacate(softAp(kHigh)));

    EXPECT_TRUE(stepUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(own.frequency(), 2412);
    EXPECT_THAT(hostapd.commands.takeAll(), IsEmpty());
}

}  // namespace
