/*
 * Exercises the driver interface against a simulated WLAN driver that can refuse, stay silent,
 * answer late or send damaged messages. A test sets the driver up, starts the interface for a
 * chipset type and compares returned channels, received requests, log lines and statistics, which
 * arrive through a callback as the loop is stepped. Faults are followed by a working query, to
 * show that they leave nothing behind. The last test asks the running kernel instead of the
 * simulation.
 */
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "sim/wlan/WlanDriver.h"
#include "support/LogRecorder.h"
#include "support/Resources.h"
#include "support/Stepping.h"
#include "wlan/HwModes.h"
#include "wlan/NetlinkInterface.h"
#include "wlan/VendorOui.h"

namespace {

using namespace sim::netlink;
using sim::Bytes;
using sim::bytesOf;
using sim::TosRequest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using Mood = sim::WlanDriver::Mood;
using Frequencies = std::vector<int>;

const Frequencies kLowChannels = {2412, 2437, 2462};
const Frequencies kHighChannels = {5180, 5200, 5745};

/// A real kernel's split dump of a mac80211_hwsim radio in the regulatory domain US.
Bytes capturedDump() {
    std::ifstream file(WIPHY_DUMP_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Walks through the open descriptors of this process, since the interface does not expose its
// sockets. For a descriptor that is no socket, getsockname() fails and leaves the zeroed family,
// so it is skipped. The poll has a timeout of zero and looks without waiting.
bool hasUnreadNetlinkData() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        pollfd probe = {std::stoi(entry.path().filename()), POLLIN, 0};
        sockaddr_storage name{};
        socklen_t size = sizeof name;
        getsockname(probe.fd, reinterpret_cast<sockaddr*>(&name), &size);
        if (name.ss_family == AF_NETLINK && poll(&probe, 1, 0) > 0) {
            return true;
        }
    }
    return false;
}

class DriverInterfaceTest : public testing::Test {
protected:
    static constexpr size_t kStatisticsSize = 3;

    // The callback receives no length, so the size is fixed here. The bytes are copied into the
    // vector, and the test can look at them after the callback has returned.
    static void onStatistics(void* payload, void* data) {
        const auto* bytes = static_cast<uint8_t*>(payload);
        static_cast<std::vector<Bytes>*>(data)->emplace_back(bytes, bytes + kStatisticsSize);
    }

    VekRetType start(chipsetType_t type = WLAN_CHIPSET_DASK) {
        // Replacing the optional destroys the previous interface before the new one is built, so a
        // test may call this repeatedly without two of them sharing the loop.
        interface.emplace(type, loop.com, true);
        return interface->initialize(onStatistics, &statistics, type);
    }

    /// Nothing when the query fails.
    std::optional<Frequencies> channels(VekFreqBand band, const char* iface = "wlan0") {
        Frequencies found;
        // Keeps a failed query apart from a successful one that finds no channel. A failure must
        // also leave the output list empty, so no part of a broken dump gets through.
        if (interface->getAvailableChannels(iface, band, found) == VEK_RET_OK) {
            return found;
        }
        EXPECT_THAT(found, IsEmpty());
        return std::nullopt;
    }

    LogRecorder log;
    SteppedLoop loop;
    sim::WlanDriver driver;
    std::optional<VekDriverInterface> interface;
    std::vector<Bytes> statistics;
    Bytes request = {1, 2, 3};
};

TEST_F(DriverInterfaceTest, FindsTheFreeChannelsInARealKernelsDump) {
    driver.setUp({.capturedDump = capturedDump()});
    ASSERT_EQ(start(), VEK_RET_OK);
    EXPECT_EQ(channels(VEK_BAND_2_4GHZ),
              (Frequencies{2412, 2417, 2422, 2427, 2432, 2437, 2442, 2447, 2452, 2457, 2462}));
    EXPECT_EQ(channels(VEK_BAND_5GHZ),
              (Frequencies{5180, 5200, 5220, 5240, 5745, 5765, 5785, 5805, 5825}));
}

// The query adds to the list it is given and keeps what is there, so the low channels stay in
// front of the high ones. An invalid band succeeds with no channel, while an unknown or null
// interface name is a failure.
TEST_F(DriverInterfaceTest, AppendsTheChannelsWithAndWithoutSplitDumps) {
    ASSERT_EQ(start(WLAN_CHIPSET_ORUN), VEK_RET_OK);
    for (const bool split : {true, false}) {
        driver.setUp({.hasSplitDumps = split});
        Frequencies found = kLowChannels;
        EXPECT_EQ(interface->getAvailableChannels("p2p0", VEK_BAND_5GHZ, found), VEK_RET_OK);
        EXPECT_THAT(found, ElementsAre(2412, 2437, 2462, 5180, 5200, 5745));
        EXPECT_EQ(channels(VEK_BAND_2_4GHZ), kLowChannels);
    }
    EXPECT_THAT(channels(VEK_BAND_INVALID), Optional(IsEmpty()));
    EXPECT_EQ(channels(VEK_BAND_5GHZ, "absent0"), std::nullopt);
    EXPECT_EQ(channels(VEK_BAND_5GHZ, nullptr), std::nullopt);
}

// Each channel from 5180 to 5320 carries one restriction, and each is enough to withhold it, even
// a DFS state of "available". The ban on 80 MHz is no obstacle, so 5745 remains. 4920 has no
// restriction and is still not offered.
TEST_F(DriverInterfaceTest, OffersNoChannelWithAnyRestrictionAndNoneOfAnotherMode) {
    const auto dfs = [](int state) {
        return u32Attribute(NL80211_FREQUENCY_ATTR_DFS_STATE, state);
    };
    const std::vector<sim::RadioChannel> high = {
        {4920},
        {5180, attribute(NL80211_FREQUENCY_ATTR_DISABLED)},
        {5200, attribute(NL80211_FREQUENCY_ATTR_NO_IR)},
        {5220, attribute(NL80211_FREQUENCY_ATTR_RADAR)},
        {5240, attribute(NL80211_FREQUENCY_ATTR_INDOOR_ONLY)},
        {5260, attribute(NL80211_FREQUENCY_ATTR_GO_CONCURRENT)},
        {5280, dfs(NL80211_DFS_USABLE)},
        {5300, dfs(NL80211_DFS_UNAVAILABLE)},
        {5320, dfs(NL80211_DFS_AVAILABLE)},
        {5745, attribute(NL80211_FREQUENCY_ATTR_NO_80MHZ)},
    };
    // The 2.4 GHz channel is unrestricted, but no rate of its band exceeds 200, which leaves the
    // band in another mode than the one searched. The result is a success with an empty list.
    driver.setUp({.radio = {{NL80211_BAND_2GHZ, {10, 200}, {{2412}}},
                            {NL80211_BAND_5GHZ, {60}, high},
                            {NL80211_BAND_60GHZ, {}, {{58320}}}}});
    ASSERT_EQ(start(), VEK_RET_OK);
    EXPECT_EQ(channels(VEK_BAND_5GHZ), Frequencies{5745});
    EXPECT_THAT(channels(VEK_BAND_2_4GHZ), Optional(IsEmpty()));

    // With no band at all there is no mode to work with, so the query fails instead of returning
    // an empty list.
    driver.setUp({.radio = {}});
    EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);
    EXPECT_TRUE(log.contains("Error in nl80211_postprocess_modes"));
}

// Feeds two messages into the same WiphyBands, as a split dump would: the first carries just the
// capabilities of the 2.4 GHz band, the second its rates and channels and the 5 GHz band. They
// have to merge into one mode per band before mode B is derived.
TEST_F(DriverInterfaceTest, RecordsCapabilitiesAndChannelNumbersAndDerivesModeB) {
    const Bytes capabilities = join({
        attribute(NL80211_BAND_ATTR_HT_CAPA, bytesOf<uint16_t>(0x107E)),
        attribute(NL80211_BAND_ATTR_HT_AMPDU_FACTOR, {0x7}),
        attribute(NL80211_BAND_ATTR_HT_AMPDU_DENSITY, {0x6}),
        attribute(NL80211_BAND_ATTR_HT_MCS_SET, Bytes(15, 0xFF)),
        attribute(NL80211_BAND_ATTR_VHT_MCS_SET, Bytes(9, 0xAA)),
    });
    const Bytes cacTime = u32Attribute(NL80211_FREQUENCY_ATTR_DFS_CAC_TIME, 60000);
    WiphyBands bands;
    for (const Bytes& attributes :
         {attribute(NL80211_ATTR_WIPHY_BANDS, attribute(NL80211_BAND_2GHZ, capabilities)),
          sim::describeWhole({{NL80211_BAND_2GHZ, {110, 540, 10}, {{2412}, {2484}}},
                              {NL80211_BAND_5GHZ, {60}, {{5260, cacTime}}}})}) {
        Bytes raw = genericMessage(sim::WlanDriver::kFamilyId, NL80211_CMD_NEW_WIPHY, attributes);
        // nlmsg_convert() makes a message of its own from the raw bytes, which the smart pointer
        // then frees; `raw` stays with the vector.
        const NetlinkPtr<nl_msg> received(nlmsg_convert(reinterpret_cast<nlmsghdr*>(raw.data())));
        VekDriverInterface::NetlinkInterface::phy_info_handler(received.get(), &bands);
    }
    bands.postprocess();

    // Two bands give two modes, and postprocess() appends the derived mode B as the third.
    ASSERT_EQ(bands.modes.size(), 3);
    const hostapd_hw_modes& modeG = bands.modes[0];
    EXPECT_EQ(modeG.htCapabilities, 0x107E);
    // The factor keeps its two low bits and the density is shifted above them: (0x7 & 0x3) | (0x6
    // << 2) = 0x03 | 0x18 = 0x1B.
    EXPECT_EQ(modeG.ampduParameters, 0x1B);
    // The HT set was sent with 15 bytes, one short of its full 16, and is therefore ignored. The
    // VHT set had one byte more than the 8 needed and is accepted.
    EXPECT_THAT(modeG.htMcsSet, testing::Each(0));
    EXPECT_THAT(modeG.vhtMcsSet, testing::Each(0xAA));
    // On 5 GHz the number follows from the frequency: (5260 - 5000) / 5 = 52. Further down, 2484
    // is the exception of its band and has the fixed number 14.
    EXPECT_EQ(bands.modes[1].channels.at(0).number, 52);
    EXPECT_EQ(bands.modes[1].channels.at(0).dfsCacMs, 60000);
    EXPECT_EQ(bands.modes[2].mode, HW_MODE_IEEE80211B);
    EXPECT_EQ(bands.modes[2].channels.at(1).number, 14);
    // Of the rates 110, 540 and 10, the last mode keeps those that belong to 802.11b, in their
    // original order; 540 is dropped.
    EXPECT_THAT(bands.modes[2].rates, ElementsAre(110, 10));
}

// After each fault the same interface has to deliver the full list again. This matters most after
// a late answer, which must not be taken for the answer to the next query.
TEST_F(DriverInterfaceTest, AQueryThatGoesWrongFailsAndTheNextOneWorks) {
    const struct {
        Mood mood;
        const char* line;
        /// Whether the query must sit out its one deadline of a second.
        bool waits;
    } faults[] = {
        {Mood::REFUSING, "retVal = -95, result.failed = 0", false},
        {Mood::SILENT, "did not answer in time", true},
        {Mood::LATE, "did not answer in time", true},
        {Mood::TRUNCATING, "with a truncated message", false},
        {Mood::OVERSIZING, "retVal = 0, result.failed = 1", false},
    };
    ASSERT_EQ(start(), VEK_RET_OK);
    for (const auto& [mood, line, waits] : faults) {
        SCOPED_TRACE(toInt(mood));
        log.clear();
        driver.setMood(mood);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);
        const auto took = std::chrono::steady_clock::now() - began;
        if (waits) {
            EXPECT_GE(took, std::chrono::seconds(1));
            // The upper bound shows that the steps of a query share a single deadline. Two waits
            // of a second each would exceed it.
            EXPECT_LT(took, std::chrono::milliseconds(1500));
        }
        EXPECT_TRUE(log.contains(line));
        driver.setMood(Mood::HELPFUL);
        EXPECT_EQ(channels(VEK_BAND_5GHZ), kHighChannels);
    }
}

TEST_F(DriverInterfaceTest, DamageDeepInADumpNeverFreesARestrictedChannel) {
    // The first attribute claims 64 bytes but ends after its header; the second has one byte where
    // a 32-bit state is read. In both cases 5260 might look unrestricted if the attribute were
    // skipped, so the whole query has to fail, including the healthy 5180.
    const Bytes overlong = bytesOf(nlattr{.nla_len = 64, .nla_type = NL80211_FREQUENCY_ATTR_RADAR});
    const Bytes tooShort = attribute(NL80211_FREQUENCY_ATTR_DFS_STATE, {1});
    ASSERT_EQ(start(), VEK_RET_OK);
    for (const Bytes& damage : {overlong, tooShort}) {
        driver.setUp({.radio = {{NL80211_BAND_5GHZ, {60}, {{5180}, {5260, damage}}}}});
        EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);
    }
    // The dump itself is intact and is followed by a message with an empty body. Even then the
    // channels already read are not handed out.
    driver.setUp({.capturedDump = join({capturedDump(), message(sim::WlanDriver::kFamilyId, {})})});
    EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);
}

// The driver stays silent, so a call that waited would log a timeout. Voice is sent as 3 and video
// as 2; a call type that is not known goes out without a value and still succeeds. A null
// interface name fails and sends nothing, hence three requests for four calls.
TEST_F(DriverInterfaceTest, SendsTheTypeOfServiceWithoutWaitingForAnAnswer) {
    ASSERT_EQ(start(), VEK_RET_OK);
    driver.setMood(Mood::SILENT);
    EXPECT_EQ(interface->setTOS(CALL_TYPE_VOICE, true, "wlan0"), VEK_RET_OK);
    EXPECT_EQ(interface->setTOS(CALL_TYPE_VIDEO, false, "wlan1"), VEK_RET_OK);
    EXPECT_EQ(interface->setTOS(CallType{7}, true, "wlan0"), VEK_RET_OK);
    EXPECT_EQ(interface->setTOS(CALL_TYPE_VOICE, true, nullptr), VEK_RET_ERROR);
    EXPECT_THAT(driver.tosRequests.takeAll(),
                ElementsAre(TosRequest{3, true, "wlan0"}, TosRequest{2, false, "wlan1"},
                            TosRequest{std::nullopt, true, "wlan0"}));
    EXPECT_FALSE(log.contains("did not answer in time"));
}

TEST_F(DriverInterfaceTest, AnswersThatNobodyWaitsForNeitherPileUpNorSpoilAQuery) {
    ASSERT_EQ(start(), VEK_RET_OK);
    driver.setMood(Mood::REFUSING);
    interface->setTOS(CALL_TYPE_VOICE, true, "wlan0");
    interface->readMacStats(request.data(), request.size(), "wlan0");
    // Both requests were refused, and nobody waits for those refusals. They have to be read or
    // suppressed all the same, or they would gather in the socket.
    EXPECT_FALSE(hasUnreadNetlinkData());

    // This refusal arrives only after the query has begun. Taken for the query's answer, it
    // would make the back end do without the dump, and so find the other radio.
    driver.setUp({.capturedDump = capturedDump()});
    driver.setMood(Mood::LATE);
    interface->setTOS(CALL_TYPE_VOICE, true, "absent0");
    driver.setMood(Mood::HELPFUL);
    // Nine is the number of free high channels in the captured dump; the simulated radio that the
    // fallback would find has three.
    EXPECT_THAT(channels(VEK_BAND_5GHZ), Optional(testing::SizeIs(9)));
    EXPECT_FALSE(log.contains("error_handler is evoked"));
}

TEST_F(DriverInterfaceTest, HandsOnOnlyTheStatisticsThatWereAskedFor) {
    ASSERT_EQ(start(), VEK_RET_OK);
    // A second start with other arguments succeeds but must change nothing: the callback given
    // first still receives the statistics at the end of this test, although a null one was passed
    // here.
    EXPECT_EQ(interface->initialize(nullptr, nullptr, WLAN_CHIPSET_ORUN), VEK_RET_OK);
    // This request also selects wlan0 as the interface whose events are handed on, which is why
    // the first event from wlan1 below is dropped.
    ASSERT_EQ(interface->readMacStats(request.data(), request.size(), "wlan0"), VEK_RET_OK);
    EXPECT_EQ(driver.statisticsRequests.next(), (sim::StatisticsRequest{"wlan0", request}));

    const Bytes index = u32Attribute(4, driver.interfaceIndex("wlan0"));
    const Bytes payload = attribute(3, {6, 6, 6});
    // Waits for the log line that names the reason and then clears the log, so that the same line
    // from an earlier case cannot satisfy a later one.
    const auto expectDropped = [&](const char* line) {
        EXPECT_TRUE(loop.stepUntil([&] { return log.contains(line); })) << line;
        log.clear();
    };
    driver.sendStatistics("wlan1", {6, 6, 6});
    expectDropped("Received wlan events on interface 102. Ignoring this event");
    driver.sendStatistics("wlan0", {6, 6});
    expectDropped("Length =2 of CQEPayload is invalid");
    driver.sendVendorEvent(kVendorOui ^ 1, 13, join({index, payload}));
    expectDropped("unintended vendor event");
    driver.sendVendorEvent(kVendorOui, 14, join({index, payload}));
    expectDropped("unintended ZAR vendor event 14");
    // Three kinds of bad data: no interface index, an index of a single byte, and a trailing
    // attribute that claims 200 bytes. The last has a valid index and payload in front and must be
    // dropped nevertheless.
    for (const Bytes& bad : {payload, join({attribute(4, {101}), payload}),
                             join({index, payload, bytesOf(nlattr{200, 3})})}) {
        driver.sendVendorEvent(kVendorOui, 13, bad);
        expectDropped("Invalid ZAR Vendor Data.");
    }
    driver.sendDatagram({1, 2, 3, 4, 5});
    expectDropped("with a truncated message");

    driver.sendStatistics("wlan0", {7, 8, 9});
    EXPECT_TRUE(loop.stepUntil([&] { return !statistics.empty(); }));
    // Exactly one entry shows that none of the rejected events reached the callback.
    EXPECT_THAT(statistics, ElementsAre(Bytes{7, 8, 9}));
}

TEST_F(DriverInterfaceTest, SendsNoStatisticsRequestThatIsIncompleteOrOnlyASetting) {
    ASSERT_EQ(start(), VEK_RET_OK);
    // More than the 65535 bytes that the 16-bit length of a netlink attribute can express, so the
    // request cannot be built and has to be rejected.
    Bytes huge(70000);
    EXPECT_EQ(interface->readMacStats(huge.data(), huge.size(), "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(interface->readMacStats(nullptr, 3, "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(interface->setCqeData(huge.data(), 3, nullptr), VEK_RET_ERROR);
    // Succeeds without sending anything, but makes wlan1 the interface whose events are accepted.
    // The event below therefore reaches the callback although no statistics were requested.
    EXPECT_EQ(interface->setCqeData(huge.data(), 3, "wlan1"), VEK_RET_OK);
    EXPECT_TRUE(driver.statisticsRequests.empty());

    driver.sendStatistics("wlan1", {7, 8, 9});
    EXPECT_TRUE(loop.stepUntil([&] { return !statistics.empty(); }));
}

// Start is made to fail at one stage after another: no nl80211, a controller that misbehaves, and
// no vendor group. Every failure has to give back its descriptors, and the same object must be
// able to start later.
TEST_F(DriverInterfaceTest, AFailedStartCanBeRepeatedAndLeavesNothingBehind) {
    // Counted before the interface exists, so the comparison at the end also covers what its
    // construction opened.
    const long descriptors = openDescriptorCount();
    const auto startAgain = [&] {
        return interface->initialize(nullptr, nullptr, WLAN_CHIPSET_DASK);
    };
    driver.setUp({.hasNl80211 = false});
    EXPECT_EQ(start(), VEK_RET_ERROR);
    EXPECT_TRUE(log.contains("nl80211 generic netlink not found"));
    driver.setUp({});
    for (const Mood mood : {Mood::REFUSING, Mood::SILENT, Mood::TRUNCATING}) {
        driver.setControllerMood(mood);
        EXPECT_EQ(startAgain(), VEK_RET_ERROR);
    }
    EXPECT_EQ(openDescriptorCount(), descriptors);

    driver.setControllerMood(Mood::HELPFUL);
    driver.setUp({.hasVendorGroup = false});
    EXPECT_EQ(startAgain(), VEK_RET_ERROR);
    EXPECT_EQ(interface->setTOS(CALL_TYPE_VOICE, true, "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(interface->readMacStats(request.data(), request.size(), "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);

    driver.setUp({});
    EXPECT_EQ(startAgain(), VEK_RET_OK);
    interface->deInitialize();
    // The channel query still works after deInitialize(), so it does not depend on the sockets
    // that were closed there.
    EXPECT_EQ(channels(VEK_BAND_5GHZ), kHighChannels);
    interface.reset();
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST_F(DriverInterfaceTest, TakesItsEventDescriptorOffTheLoopAndClosesItOnce) {
    ASSERT_EQ(start(), VEK_RET_OK);
    // Successful calls leave errno alone, so it is cleared first; otherwise an EBADF from earlier
    // could be mistaken for a double close.
    errno = 0;
    interface.reset();
    EXPECT_NE(errno, EBADF) << "which a second close leaves behind";

    // The successor gets the same numbers, which the loop would refuse if it still had them.
    EXPECT_EQ(start(), VEK_RET_OK);
}

// The type given to the constructor decides which back end exists, and initialize() cannot start a
// different one. DASK and ORUN share theirs, so the last combination works.
TEST_F(DriverInterfaceTest, FailsToStartABackEndThatItWasNotBuiltWith) {
    interface.emplace(WLAN_CHIPSET_VELM, loop.com, false);
    EXPECT_EQ(interface->initialize(nullptr, nullptr, WLAN_CHIPSET_DASK), VEK_RET_ERROR);
    interface.emplace(WLAN_CHIPSET_ORUN, loop.com, false);
    EXPECT_EQ(interface->initialize(nullptr, nullptr, WLAN_CHIPSET_VELM), VEK_RET_ERROR);
    EXPECT_EQ(interface->initialize(nullptr, nullptr, WLAN_CHIPSET_DASK), VEK_RET_OK);
}

// The other back ends accept the type of service and report success without sending a request,
// whereas channels and the statistics setting fail. After the loop the interface is the one of
// unknown type, which cannot read statistics either.
TEST_F(DriverInterfaceTest, OnlyNl80211KnowsChannelsAndTheTypeOfService) {
    for (const chipsetType_t type : {WLAN_CHIPSET_VELM, WLAN_CHIPSET_UNKNOWN}) {
        EXPECT_EQ(start(type), VEK_RET_OK);
        EXPECT_EQ(interface->setTOS(CALL_TYPE_VOICE, true, "wlan0"), VEK_RET_OK);
        EXPECT_EQ(interface->setCqeData(request.data(), request.size(), "wlan0"), VEK_RET_ERROR);
        EXPECT_EQ(channels(VEK_BAND_5GHZ), std::nullopt);
    }
    EXPECT_EQ(interface->readMacStats(request.data(), request.size(), "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(log.count("not supported for WLAN_CHIPSET_VELM"), 1);
    EXPECT_TRUE(driver.tosRequests.empty());
}

// The reply has to end in "rssi", a space and a number; the number after an earlier "rssi" is
// ignored. A reply of another form is no error: the call succeeds and leaves the caller's value
// alone, which the positive start value makes visible.
TEST_F(DriverInterfaceTest, ReadsTheRssiFromTheEndOfTheIoctlReply) {
    constexpr int kUntouched = 1;
    const std::pair<std::string, int> replies[] = {
        {"my rssi 5 rssi -57", -57},
        {"rssi -8", -8},
        {"home noise -92", kUntouched},
        {"si -57", kUntouched},
        {"rssi-57", kUntouched},
        {"", kUntouched},
        // It fills the buffer, so its last character gives way to the terminator.
        {std::string(1015, 'x') + "rssi -571", -57},
    };
    ASSERT_EQ(start(WLAN_CHIPSET_VELM), VEK_RET_OK);
    for (const auto& [reply, expected] : replies) {
        driver.setUp({.rssiReply = reply});
        int rssi = kUntouched;
        EXPECT_EQ(interface->readRSSI(rssi, "wlan0"), VEK_RET_OK);
        EXPECT_EQ(rssi, expected) << reply;
    }

    int rssi = kUntouched;
    // This back end has no such ioctl, so the call reports success without changing the value.
    ASSERT_EQ(start(WLAN_CHIPSET_DASK), VEK_RET_OK);
    EXPECT_EQ(interface->readRSSI(rssi, "wlan0"), VEK_RET_OK);
    EXPECT_EQ(rssi, kUntouched);
}

TEST_F(DriverInterfaceTest, TheIoctlsFillTheCallersBufferOrReportTheRefusal) {
    driver.setUp({.macStatistics = {7, 8, 9}});
    ASSERT_EQ(start(WLAN_CHIPSET_VELM), VEK_RET_OK);
    // On this back end the statistics come back in the buffer that was passed in, not through the
    // callback. The three bytes of the request are overwritten although the size is given as zero.
    EXPECT_EQ(interface->readMacStats(request.data(), 0, "wlan0"), VEK_RET_OK);
    EXPECT_THAT(request, ElementsAre(7, 8, 9));

    int rssi = 0;
    EXPECT_EQ(interface->readRSSI(rssi, nullptr), VEK_RET_ERROR);
    driver.setMood(Mood::REFUSING);
    EXPECT_EQ(interface->readRSSI(rssi, "wlan0"), VEK_RET_ERROR);
    EXPECT_EQ(interface->readMacStats(request.data(), 0, "wlan0"), VEK_RET_ERROR);
    driver.setMood(Mood::HELPFUL);
    // The ioctls need what initialize() opened, unlike the channel query over nl80211, so they
    // fail from here on.
    interface->deInitialize();
    EXPECT_EQ(interface->readRSSI(rssi, "wlan0"), VEK_RET_ERROR);
}

TEST_F(DriverInterfaceTest, WorksWhileAnotherThreadSendsEventsAndReusesDescriptors) {
    // The neighbour keeps opening and closing sockets, so a number that the interface has just
    // closed is soon in use again. If the interface closed or read it a second time, it would hit
    // the neighbour's socket and one of the assertions here would fail. The thread is stopped and
    // joined when the test body ends, before the fixture's driver goes away.
    std::jthread neighbour([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            driver.sendStatistics("wlan1", {});
            int pair[2];
            ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, pair), 0);
            const UniqueFd ends[] = {UniqueFd(pair[0]), UniqueFd(pair[1])};
            char byte = 'x';
            iovec data = {&byte, sizeof byte};
            msghdr header{};
            header.msg_iov = &data;
            header.msg_iovlen = 1;
            ASSERT_EQ(sendmsg(ends[0].get(), &header, 0), 1);
            // The byte is already in the socket when sendmsg() returns. MSG_DONTWAIT turns a
            // datagram that someone else has read into a failure instead of a hang.
            ASSERT_EQ(recvmsg(ends[1].get(), &header, MSG_DONTWAIT), 1);
        }
    });
    for (int round = 0; round < 50; ++round) {
        // Each round destroys the previous interface and builds a new one, which gives the
        // descriptors 50 chances to collide with the neighbour's.
        ASSERT_EQ(start(), VEK_RET_OK);
        ASSERT_EQ(channels(VEK_BAND_5GHZ), kHighChannels);
        loop.step();
    }
}

TEST(RealKernelTest, AnswersTheControllerQueries) {
    using NetlinkInterface = VekDriverInterface::NetlinkInterface;
    const NetlinkPtr<nl_sock> socket(nl_socket_alloc());
    if (genl_connect(socket.get()) != 0) {
        GTEST_SKIP() << "there is no generic netlink here, as under an emulator";
    }
    EXPECT_EQ(NetlinkInterface::nl_get_multicast_id(socket.get(), "absent", "notify"), -ENOENT);
    // A mere prefix of a group name must not match, and a missing group gives the same error as a
    // missing family.
    EXPECT_EQ(NetlinkInterface::nl_get_multicast_id(socket.get(), "nlctrl", "notif"), -ENOENT);
    // The kernel gives the controller's own group the same number as its family, so the expected
    // value is known without a query.
    EXPECT_EQ(NetlinkInterface::nl_get_multicast_id(socket.get(), "nlctrl", "notify"),
              GENL_ID_CTRL);

    // Starting works exactly when this kernel has nl80211, and never by running out of time.
    const bool hasNl80211 =
        NetlinkInterface::nl_get_multicast_id(socket.get(), "nl80211", "vendor") >= 0;
    LogRecorder log;
    SteppedLoop loop;
    // The interface lives just for this expression. Where nl80211 is missing, the log line has to
    // name that as the reason, so a start that failed for lack of time would not pass.
    EXPECT_EQ(NetlinkInterface(loop.com, false).initialize(nullptr, nullptr),
              hasNl80211 ? VEK_RET_OK : VEK_RET_ERROR);
    EXPECT_EQ(log.contains("nl80211 generic netlink not found"), !hasNl80211);
}

}  // namespace
