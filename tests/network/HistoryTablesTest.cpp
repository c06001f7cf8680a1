#include <gtest/gtest.h>

#include "network/VekWlanInfo.h"
#include "network/VekWwanInfo.h"
#include "runtime/Text.h"
#include "support/LogRecorder.h"

namespace {

TEST(HistoryTablesTest, GiveBackTheTenNewestRecordsNewestFirst) {
    VekWlanInfo table;
    _Wlan records[10];
    ASSERT_EQ(table.getListResourceFromTable(10, records), 10);
    EXPECT_EQ(records[0].state, 65535);
    EXPECT_EQ(records[9].rssi, 65535);

    for (int serial = 1; serial <= 11; ++serial) {
        const _Wlan record = {.rssi = serial};
        ASSERT_EQ(table.putResourceToTable(&record), 1);
    }
    table.getListResourceFromTable(10, records);
    for (int age = 0; age < 10; ++age) {
        EXPECT_EQ(records[age].rssi, 11 - age);
    }

    const LogRecorder log;
    table.dump_resource_table();
    EXPECT_EQ(log.count(" Wlan type="), 10u);
}

TEST(HistoryTablesTest, RefuseWhatTheyCannotServe) {
    VekWlanInfo wlan;
    VekWwanInfo wwan;
    for (VekResourceInfo* table : std::initializer_list<VekResourceInfo*>{&wlan, &wwan}) {
        char tooSmall = 'x';
        EXPECT_EQ(table->putResourceToTable(nullptr), -1);
        EXPECT_EQ(table->getListResourceFromTable(11, &tooSmall), -1);
        EXPECT_EQ(table->getListResourceFromTable(0, nullptr), -1);
        EXPECT_EQ(table->getListResourceFromTable(-3, &tooSmall), 0);
        EXPECT_EQ(tooSmall, 'x');
    }
}

TEST(HistoryTablesTest, TerminateFullTextsAndKeepAllBytesOfAnSsid) {
    _Wlan wlan = {.ssid = "a\0b"};
    std::ranges::fill(wlan.iface, 'i');
    std::ranges::fill(wlan.dnsAddrs[3], 'd');
    VekWlanInfo wlanTable;
    wlanTable.putResourceToTable(&wlan);
    wlanTable.getListResourceFromTable(1, &wlan);
    EXPECT_EQ(wlan.ssid[2], 'b');
    EXPECT_EQ(textOf(wlan.iface), std::string(15, 'i'));
    EXPECT_EQ(textOf(wlan.dnsAddrs[3]), std::string(45, 'd'));

    _WwanInfo report = {
        .subrat = subtype_lte, .ipAddr = "10.0.0.2", .netHdl = 9, .slot = slot_third};
    std::ranges::fill(report.mccMnc, '1');
    VekWwanInfo wwanTable;
    _Wwan wwan;
    wwanTable.putResourceToTable(&report);
    wwanTable.getListResourceFromTable(1, &wwan);
    EXPECT_STREQ(wwan.ipAddr, "10.0.0.2");
    EXPECT_EQ(textOf(wwan.mccMnc), "111111");
    EXPECT_EQ(wwan.netHdl, 9u);
    EXPECT_EQ(wwan.slot, slot_third);
}

/// A scan as packed bytes, each entry's SSID being the one letter `name`.
std::vector<uint8_t> scanOf(int32_t count, char name) {
    std::vector<uint8_t> bytes(4 + 324 * std::max(count, 0));
    memcpy(bytes.data(), &count, sizeof count);
    for (int entry = 0; entry < count; ++entry) {
        bytes[4 + 324 * entry + 8] = name;
    }
    return bytes;
}

TEST(HistoryTablesTest, TheScanListTakesFortyEntriesAtATimeAndKeepsTheNewestFourHundred) {
    VekWlanInfo table;
    table.updateScanList(scanOf(-1, '-').data());
    table.updateScanList(scanOf(2, 'a').data());
    table.updateScanList(scanOf(55, 'b').data());
    EXPECT_EQ(table.getCurrentScanList().size(), 42u);

    for (int scan = 0; scan < 9; ++scan) {
        table.updateScanList(scanOf(40, 'c').data());
    }
    const auto list = table.getCurrentScanList();
    EXPECT_EQ(list.size(), 400u);
    EXPECT_STREQ(list.front().ssid, "b");
    EXPECT_STREQ(list.back().ssid, "c");
    EXPECT_EQ(table.updateScanList(nullptr), -1);
}

}  // namespace
