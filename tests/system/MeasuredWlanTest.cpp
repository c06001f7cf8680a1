// The measurement library's reports, and the band vacate that rests on them, through the whole
// daemon.
#include <gtest/gtest.h>

#include "android/Properties.h"
#include "sim/ilx/MeasurementLibrary.h"
#include "sim/modem/Modem.h"
#include "sim/wlan/WlanDaemon.h"
#include "sim/wlan/WlanDriver.h"
#include "support/RunningDaemon.h"

using sim::Bytes;
using sim::message;
using sim::recordOf;

namespace {

// The daemon is the last member, so it starts after its peers and is destroyed before them.
class MeasuredWlanTest : public testing::Test {
protected:
    // Runs before the first fixture is built, so the property is set by the time a daemon starts.
    static void SetUpTestSuite() { property_set("ro.board.platform", "merlin"); }

    void SetUp() override {
        ASSERT_TRUE(
            sim::waitUntil([&] { return modem.dsd.isListening(1) && modem.dsd.isListening(2); }));
    }

    // value() throws if no such request comes, which ends the test at once.
    Bytes next(uint32_t messageId) { return modem.dsd.nextRequest(messageId).value().bytes; }

    /// The association type and the frequency of the next WLAN report.
    std::pair<int, int> nextReport() {
        const Bytes report = next(0x20);
        // The association type is the byte at offset 196, the frequency the 16-bit value at offset
        // 174.
        return {report.at(196), recordOf<uint16_t>(report, 174)};
    }

    /// Demands the band and answers the acknowledgement.
    Bytes demandBand() {
        // A first byte of 1 demands the band and 0 gives it back.
        modem.dsd.indicate(0x54, {1, 0, 0, 0}, 1);
        return next(0x55);
    }

    /// `owner` runs an access point of `associationType` on 5180 MHz.
    void expectMoveAndReturn(sim::WlanDaemon& owner, int associationType) {
        EXPECT_EQ(nextReport(), std::pair(associationType, 5180));
        // The second round works only if the first has left everything as it found it.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(demandBand(), kVacated);
            // The move shows as a new report with the same association type on 2412 MHz.
            EXPECT_EQ(nextReport(), std::pair(associationType, 2412));

            modem.dsd.indicate(0x54, {0, 0, 0, 0}, 1);
            EXPECT_EQ(nextReport(), std::pair(associationType, 5180));
            // takeAll empties the list, so each round sees just its own pair of switches, away and
            // back.
            EXPECT_EQ(owner.commands.takeAll(),
                      (std::vector<std::string>{"CHAN_SWITCH 1 2412", "CHAN_SWITCH 1 5180"}));
        }
    }

    const Bytes kVacated = {1, 0, 0, 0};
    const Bytes kNotVacated = {0, 0, 0, 0};

    // Declared before the two peers that are constructed with it, since members are built in this
    // order.
    sim::WpaRoot root;
    sim::Hostapd hostapd{root};
    sim::Supplicant p2p{root, "p2p0"};
    sim::WlanDriver driver;
    sim::MeasurementLibrary ilx;
    sim::Modem modem;
    RunningDaemon daemon;
};

TEST_F(MeasuredWlanTest, TheSoftAccessPointLeavesTheBandWhileTheModemNeedsIt) {
    ilx.softApStarts(hostapd);
    expectMoveAndReturn(hostapd, 3);
}

TEST_F(MeasuredWlanTest, AnOwnedP2pGroupLeavesTheBandWhileTheModemNeedsIt) {
    ilx.p2pGroupStarts(p2p);
    expectMoveAndReturn(p2p, 0);
}

TEST_F(MeasuredWlanTest, AnAccessPointThatStartsDuringAVacateIsMovedToo) {
    ilx.stationConnects(2437);
    nextReport();
    EXPECT_EQ(demandBand(), kVacated);

    // The band is still demanded here. The new access point is first reported where it started, on
    // 5180, and then on 2412.
    ilx.softApStarts(hostapd);
    EXPECT_EQ(nextReport(), std::pair(3, 5180));
    EXPECT_EQ(nextReport(), std::pair(3, 2412));
}

TEST_F(MeasuredWlanTest, AStationOnTheBandCannotMakeWayAndTheEndOfAVacateIsNotAcknowledged) {
    ilx.stationConnects(5180);
    nextReport();
    // A station sits on the channel of its access point, so the answer is that the band was not
    // vacated.
    EXPECT_EQ(demandBand(), kNotVacated);

    // On 2437 MHz the station is no longer in the way, and the next demand can be met.
    ilx.stationConnects(2437);
    nextReport();
    modem.dsd.releaseBand();
    EXPECT_EQ(demandBand(), kVacated);
    daemon.settle();
    // Had the release been acknowledged too, one answer would be left over after the one that
    // demandBand took. Settling first gives a late one time to arrive.
    EXPECT_FALSE(modem.dsd.nextRequest(0x55, {}));
}

TEST_F(MeasuredWlanTest, ARestartedModemIsToldOfTheWlanAgain) {
    ilx.stationConnects(5180);
    const Bytes report = next(0x20);
    EXPECT_EQ(report.at(212), 2);

    for (int restart = 0; restart < 3; ++restart) {
        modem.restart();
        const sim::ModemRequest again = modem.dsd.nextRequest(0x20).value();
        // The WLAN has not changed, so the report must be the same byte for byte.
        EXPECT_EQ(again.bytes, report);
        EXPECT_EQ(again.subscription, 1);
        EXPECT_EQ(next(0x43), message(32, {{4, {1}}}));
    }
}

TEST_F(MeasuredWlanTest, TheLibraryMeasuresAndJudgesWhenTheModemAsks) {
    ilx.stationConnects(5180);
    nextReport();

    modem.dsd.startMeasurement(5, 0);
    // A message is given as its size and the bytes at certain offsets, the rest being zero: here 5
    // at offset 0 and 1 at offset 4.
    EXPECT_EQ(next(0x3B), message(8, {{0, {5}}, {4, {1}}}));
    modem.dsd.startMeasurement(6, 1);
    // With 1 as the second argument the answer lacks the byte at offset 4, and a measurement with
    // the same id 6 follows.
    EXPECT_EQ(next(0x3B), message(8, {{0, {6}}}));
    EXPECT_EQ(next(0x3C).at(0), 6);
    modem.dsd.stopMeasurement(6);
    EXPECT_EQ(next(0x3A), message(8, {{0, {6}}, {4, {2}}}));

    modem.dsd.indicate(0x45, message(40, {{0, {4}}}), 2);
    // The two indications carry the same bytes. Only the first is answered with values at offsets
    // 8 and 16 as well.
    EXPECT_EQ(next(0x43), message(32, {{0, {4}}, {4, {1}}, {8, {1}}, {16, {3}}}));
    modem.dsd.indicate(0x3F, message(40, {{0, {4}}}), 2);
    EXPECT_EQ(next(0x43), message(32, {{0, {4}}, {4, {1}}}));
}

}  // namespace
