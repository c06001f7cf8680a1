// What passes between the modem and the measurement library, and what is kept of it.
#include "DsdFixture.h"
#include "modem/IlxInterface.h"
#include "modem/VekUmo.h"

using sim::message;
using sim::recordOf;

namespace {

/// Notes each call, with the first number of its indication.
struct RecordingIlx : IlxInterface {
    bool startMeasurement(VekUmoDsd*, const dsd_start_wifi_meas_ind_msg_v01& ind) override {
        note("start", ind.meas_id);
        return acceptsParameters;
    }
    void initWqeProfile(VekUmoDsd*, const dsd_wqe_profile_init_ind_msg_v01& ind) override {
        note("init", ind.profile);
    }
    void setWqeProfile(VekUmoDsd*, const dsd_set_wqe_profile_ind_msg_v01& ind) override {
        note("set", ind.profile);
    }
    void stopMeasurement(VekUmoDsd*, const dsd_stop_wifi_meas_ind_msg_v01& ind) override {
        note("stop", ind.meas_id);
    }
    void attach(VekCom*, VekTimer*, VekSupplicantWrapper*) override { calls += "attach;"; }
    void createDefaultProfile(VekUmoDsd*) override { calls += "default;"; }
    void modemDown(VekUmoDsd*) override { calls += "down;"; }

    void note(const std::string& call, uint32_t number) {
        calls += call + " " + std::to_string(number) + ";";
    }

    bool acceptsParameters = true;
    std::string calls;
};

class DsdWlanTest : public DsdFixture {
protected:
    void SetUp() override {
        client = startClient(&ilx);
        sent();
    }

    void report(const Bytes& status) {
        client->sendWifiAvailableStatus(recordOf<dsd_wlan_available_req_msg_v01>(status));
    }

    _Wlan cache(const Bytes& status, _Wlan wlan = {}) {
        client->cacheWifiAvailableStatus(recordOf<dsd_wlan_available_req_msg_v01>(status), wlan);
        return wlan;
    }

    void indicateEachKind() {
        indicate(0x39, message(6184, {{0, {7}}}));
        indicate(0x3A, {8, 0, 0, 0});
        indicate(0x45, message(40, {{0, {2}}}));
        indicate(0x3F, message(40, {{0, {3}}}));
    }

    RecordingIlx ilx;
    std::unique_ptr<VekUmoDsd> client;
};

TEST_F(DsdWlanTest, AReportGoesToTheModemUnchangedAndIntoTheStationTable) {
    const std::string ssid = "An SSID of thirty-two characters";
    const Bytes status = message(240, {{0, {0x02, 0xAB, 0x03, 0x04, 0x05, 0x0F}},
                                       {6, {1, 0, 192, 0, 2, 1}},
                                       {12, {1, 0x20, 0x01, 0x0D, 0xB8}},
                                       {28, {0x11}},
                                       {36, {1, 0, 0, 0, 192, 0, 2, 53}},
                                       {44, {1, 0, 0, 0, 192, 0, 2, 54}},
                                       {52, {1, 0xFD}},
                                       {68, {0x55, 1, 0xFD}},
                                       {85, {0x56}},
                                       {134, {1}},
                                       {140, ascii(ssid)},
                                       {172, {1, 0, 0x3C, 0x14}},
                                       {196, {2}},
                                       {208, {1, 0, 0, 0, 1}}});
    report(status);

    EXPECT_EQ(sent(), (SentList{{0x20, status}}));
    const _Wlan wlan = vek.getSrm().getWlanInfo(VEK_RESOURCE_STATION);
    EXPECT_EQ(wlan.state, state_connected);
    EXPECT_EQ(wlan.wifiState, VEK_WIFI_ENABLED);
    EXPECT_EQ(wlan.wifiSwitchState, VEK_WIFI_SWITCH_ENABLED);
    EXPECT_EQ(wlan.ssid, ssid);
    // The table terminates its own copy, which would hide an SSID that reached it without an end.
    EXPECT_EQ(cache(status).ssid, ssid);
    EXPECT_STREQ(wlan.bssid, "02:ab:03:04:05:0f");
    EXPECT_EQ(wlan.freqBand, VEK_BAND_5GHZ);
    EXPECT_STREQ(wlan.ipAddr, "192.0.2.1");
    EXPECT_STREQ(wlan.ipAddrV6, "2001:db8::11");
    EXPECT_EQ(std::vector<std::string>(wlan.dnsAddrs, std::end(wlan.dnsAddrs)),
              (std::vector<std::string>{"192.0.2.53", "192.0.2.54", "fd00::55", "fd00::56"}));
}

TEST_F(DsdWlanTest, FieldsThatAreNotValidAreLeftAloneAndAnUnknownStatusIsDisconnected) {
    const _Wlan wlan =
        cache(message(240, {{8, {10}}, {140, ascii("x")}, {174, {0x3C, 0x14}}, {212, {1}}}));
    EXPECT_EQ(wlan.state, state_unset);
    EXPECT_STREQ(wlan.ssid, "");
    EXPECT_STREQ(wlan.ipAddr, "");
    EXPECT_STREQ(wlan.bssid, "00:00:00:00:00:00");
    EXPECT_EQ(wlan.freqBand, VEK_BAND_2_4GHZ);

    const _Wlan down = cache(message(240, {{208, {1, 0, 0, 0, 3}}}));
    EXPECT_EQ(down.state, state_disconnected);
    EXPECT_EQ(down.wifiState, VEK_WIFI_DISABLED);
    EXPECT_EQ(down.wifiSwitchState, VEK_WIFI_SWITCH_DISABLED);
}

TEST_F(DsdWlanTest, AFrequencyBetweenTheBandsLeavesTheBandAsItWas) {
    const std::pair<uint16_t, VekFreqBand> cases[] = {{2999, VEK_BAND_2_4GHZ},
                                                      {3000, VEK_BAND_INVALID},
                                                      {4999, VEK_BAND_INVALID},
                                                      {5000, VEK_BAND_5GHZ}};
    for (const auto& [mhz, band] : cases) {
        const Bytes status = message(240, {{172, {1}}, {174, sim::bytesOf(mhz)}});
        EXPECT_EQ(cache(status, {.freqBand = VEK_BAND_INVALID}).freqBand, band) << mhz;
    }
}

TEST_F(DsdWlanTest, TheAssociationTypeChoosesTheModeAndTheTable) {
    const struct {
        uint8_t type;
        int mode;
        VekResourceType table;
    } cases[] = {{0, 2, VEK_RESOURCE_P2P},
                 {1, 3, VEK_RESOURCE_P2P},
                 {2, 0, VEK_RESOURCE_STATION},
                 {3, 1, VEK_RESOURCE_SOFTAP},
                 {7, 0, VEK_RESOURCE_STATION}};
    for (const auto& [type, mode, table] : cases) {
        report(message(240, {{5, {type}}, {196, {type}}}));
        const _Wlan wlan = vek.getSrm().getWlanInfo(table);
        EXPECT_EQ(wlan.bssid, "00:00:00:00:00:0" + std::to_string(type));
        EXPECT_EQ(wlan.mode, mode);
    }
}

TEST_F(DsdWlanTest, TheLastReportIsSentAgainAfterARestartEvenIfTheModemMissedIt) {
    const struct {
        uint8_t status;
        uint8_t defaultRoute;
        uint8_t quality;
    } cases[] = {{2, 1, 0}, {2, 0, 1}, {1, 1, 1}};
    for (const auto& [connection, defaultRoute, quality] : cases) {
        const Bytes status =
            message(240, {{196, {2}}, {208, {1}}, {212, {connection}}, {229, {defaultRoute}}});
        modem.stop();
        report(status);
        EXPECT_EQ(vek.getSrm().getWlanInfo(VEK_RESOURCE_STATION).state, state_connected);

        restartModem(*client);
        const SentList start = sent();
        ASSERT_EQ(start.size(), 6);
        EXPECT_EQ(start[2], Sent(0x20, status));
        EXPECT_EQ(start[3], Sent(0x43, message(32, {{4, {1}}, {8, {quality}}})));
    }

    report(message(240, {{196, {2}}, {208, {1}}}));
    sent();
    restartModem(*client);
    EXPECT_THAT(sent(), testing::ElementsAre(testing::Key(0x27), testing::Key(0x38),
                                             testing::Key(0x34), testing::Key(0x53)));
}

TEST_F(DsdWlanTest, TheLibraryHearsTheModemsWishesAndItsVerdictOnAMeasurementIsSentBack) {
    indicateEachKind();
    ilx.acceptsParameters = false;
    indicate(0x39, message(6184, {{0, {9}}}));
    client->createDefaultProfile();
    client->modemDown();

    EXPECT_EQ(ilx.calls, "start 7;stop 8;init 2;set 3;start 9;default;down;");
    EXPECT_EQ(sent(),
              (SentList{{0x3B, {7, 0, 0, 0, 0, 0, 0, 0}}, {0x3B, {9, 0, 0, 0, 1, 0, 0, 0}}}));
}

TEST_F(DsdWlanTest, WithoutALibraryTheModemsWishesGoUnanswered) {
    client.reset();
    client = startClient();
    sent();
    indicateEachKind();
    client->createDefaultProfile();
    client->modemDown();
    EXPECT_EQ(log.count("Ind for subs 1"), 4);
    EXPECT_EQ(sent(), SentList());
}

TEST_F(DsdWlanTest, TheLibrarysAnswersReachTheModem) {
    const Bytes quality = message(32, {{0, {6}}, {4, {1}}, {8, {1}}, {16, {4}}});
    const Bytes measurement = message(2872, {{0, {7}}, {2871, {0xEE}}});
    client->sendWqeProfileStatus(recordOf<dsd_set_wqe_profile_quality_status_req_msg_v01>(quality));
    client->sendWifiMeasurementReport(recordOf<dsd_wifi_meas_report_req_msg_v01>(measurement));
    client->stopWifiMeasurement(7);

    EXPECT_EQ(sent(),
              (SentList{{0x43, quality}, {0x3C, measurement}, {0x3A, {7, 0, 0, 0, 2, 0, 0, 0}}}));
    EXPECT_TRUE(log.contains("Quality Status: QUALITY_NOT_MET"));
    EXPECT_TRUE(log.contains("Quality Reason: BQ_FAIL"));
}

TEST_F(DsdWlanTest, TheDumpOfAReportStaysInsideItWhateverItsCountsClaim) {
    auto report = recordOf<dsd_wifi_meas_report_req_msg_v01>(Bytes(2872, 'x'));
    VekUmo::dumpReport(report);
    EXPECT_TRUE(log.contains("SSID           : " + std::string(32, 'x')));
    EXPECT_FALSE(log.contains(std::string(33, 'x')));
    EXPECT_EQ(log.count("78:78:78:78:78:78"), kDsdMaxMeasuredBssids);
}

}  // namespace
