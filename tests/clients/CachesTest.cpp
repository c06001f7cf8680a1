/*
 * Feeds sample reports into the network caches and checks two things: when a cache says that an
 * update is due, and what the records generated from it contain. Report holds a valid connected
 * network, of which each test changes a few fields before applying it. Asking a cache whether an
 * update is needed also clears the answer, so the order of calls within a test is part of what it
 * checks. The last test does the same for feature states and a user preference.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <functional>

#include "clients/VekFeatureCache.h"
#include "clients/VekWlanNetworkCache.h"
#include "clients/VekWwanNetworkCache.h"
#include "support/LogRecorder.h"
#include "support/Resources.h"

namespace {

// Chooses the family by size: an in_addr has 4 bytes, anything else is read as IPv6. The buffer
// has room for the longest IPv6 text and so for IPv4 too.
template <typename Address>
std::string print(const Address& address) {
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(sizeof address == sizeof(in_addr) ? AF_INET : AF_INET6, &address, text,
                     sizeof text);
}

// The caller names the record and the argument's static type decides whose genNetConfigStruct is
// called, so passing a base reference can give a different record of the same cache.
template <typename Record, typename Cache>
Record recordOf(const Cache& cache) {
    Record record;
    cache.genNetConfigStruct(record);
    return record;
}

/// The loopback interface is the one that every machine has.
struct Report {
    // Also taken by a VekWwanNetworkCache, which binds to the base reference. Slot and error are
    // fixed to values that differ from the defaults, so that a record shows whether it carries
    // them.
    void applyTo(VekNetworkCache& cache) const {
        cache.updateNetworkConfig(subtype, state, ipv4, ifaceV4, ipv6, ifaceV6, handle, slot_second,
                                  bringup_failed);
    }

    void applyTo(VekWlanNetworkCache& cache) const {
        cache.updateNetworkConfig(subtype, state, ipv4, ifaceV4, ipv6, ifaceV6, bssid, ssid, dns,
                                  validated, countryCode);
    }

    // The order of the fields matters to the tests: they use designated initializers, which must
    // follow it.
    int subtype = subtype_lte;
    int state = state_connected;
    const char* ipv4 = "192.0.2.10";
    const char* ifaceV4 = "lo";
    const char* ipv6 = "2001:db8::10";
    const char* ifaceV6 = "";
    unsigned long handle = 7;
    const char* bssid = "02:00:00:00:01:01";
    const char* ssid = "Lighthouse";
    // The first server is set and the remaining entries are empty strings.
    char dns[kDnsServerCount][kIpAddrSize] = {"192.0.2.1"};
    bool validated = true;
    const char* countryCode = "DE";
};

// Each row changes one thing in a report that the cache already knows. Null texts count as no
// change, and a new ssid alone is not news either. The "mtu" row works through the interface name:
// ifaceV6 goes from empty to "lo". Country and validation are news even when WWAN is the default.
TEST(NetworkCacheTest, AWlanChangeIsNewsWhileItIsTheDefaultAndAFewAreNewsAnyway) {
    const struct {
        const char* what;
        std::function<void(Report&)> change;
        bool isNewsAsDefault;
        bool isNewsOtherwise;
    } cases[] = {
        {"nothing", [](Report&) {}, false, false},
        {"absent texts",
         [](Report& r) { r.ipv4 = r.ipv6 = r.ifaceV4 = r.bssid = r.countryCode = nullptr; }, false,
         false},
        {"ssid", [](Report& r) { r.ssid = "Harbour"; }, false, false},
        {"state", [](Report& r) { r.state = state_suspended; }, true, false},
        {"subtype", [](Report& r) { r.subtype = subtype_wlan_g; }, true, false},
        {"ipv4", [](Report& r) { r.ipv4 = ""; }, true, false},
        {"ipv6", [](Report& r) { r.ipv6 = "2001:db8::11"; }, true, false},
        {"mtu", [](Report& r) { r.ifaceV6 = "lo"; }, true, false},
        {"bssid", [](Report& r) { r.bssid = "02:00:00:00:01:02"; }, true, false},
        {"dns", [](Report& r) { copyText(r.dns[3], "192.0.2.2"); }, true, false},
        {"country", [](Report& r) { r.countryCode = "FR"; }, true, true},
        {"validation", [](Report& r) { r.validated = false; }, true, true},
    };
    for (const auto& test : cases) {
        for (const vek_rat_type defaultRat : {rat_wlan, rat_wwan}) {
            // A fresh cache for each combination, so that no row inherits the changes of the one
            // before.
            VekWlanNetworkCache cache("any");
            cache.updateDefaultNetwork(defaultRat);
            Report report;
            report.applyTo(cache);
            // Uses up whatever the first report brought; without this call the check below could
            // not tell old news from the change.
            cache.isNetConfigUpdateNeeded();

            test.change(report);
            report.applyTo(cache);
            EXPECT_EQ(cache.isNetConfigUpdateNeeded(),
                      defaultRat == rat_wlan ? test.isNewsAsDefault : test.isNewsOtherwise)
                << test.what << " with default " << defaultRat;
        }
    }
}

// Follows one cache through gaining and losing the default. While it is not the default, a report
// is no news for the network configuration, yet it is for the UMO client, and there just once.
TEST(NetworkCacheTest, BecomingTheDefaultIsNewsAndLosingItWithdrawsWhatWasPending) {
    VekWwanNetworkCache cache;
    Report().applyTo(cache);
    EXPECT_FALSE(cache.isNetConfigUpdateNeeded());
    EXPECT_TRUE(cache.isUmoClientUpdateNeeded());
    EXPECT_FALSE(cache.isUmoClientUpdateNeeded());

    // No new report is needed: the one applied earlier becomes news with the change of default.
    // Naming the same default again brings nothing.
    cache.updateDefaultNetwork(rat_wwan);
    EXPECT_TRUE(cache.isNetConfigUpdateNeeded());
    cache.updateDefaultNetwork(rat_wwan);
    EXPECT_FALSE(cache.isNetConfigUpdateNeeded());

    // This report is not asked about before the default moves away, and afterwards nothing is left
    // to fetch.
    Report{.handle = 8}.applyTo(cache);
    cache.updateDefaultNetwork(rat_any);
    EXPECT_FALSE(cache.isNetConfigUpdateNeeded());
}

TEST(NetworkCacheTest, OnlyARequestedNetworksRecordCarriesSlotErrorAndHandle) {
    VekWwanNetworkCache cache;
    // The same cache seen through its base type, which makes recordOf() generate the requested
    // network's record instead of the WWAN one.
    const VekNetworkCache& asRequested = cache;
    Report{.ifaceV4 = "", .ifaceV6 = "lo"}.applyTo(cache);

    auto requested = recordOf<HoxNetConfigType>(asRequested);
    EXPECT_EQ(std::tuple(requested.type.slot, requested.error, requested.netHdl),
              std::tuple(slot_second, bringup_failed, 7U));
    // The same report, but slot, error and handle show neutral values here instead of slot_second,
    // bringup_failed and 7.
    auto wwan = recordOf<CasWwanNetConfigType>(cache).netConfig;
    EXPECT_EQ(std::tuple(wwan.type.slot, wwan.error, wwan.netHdl),
              std::tuple(slot_unspecified, bringup_succeeded, 0U));
    EXPECT_EQ(std::tuple(wwan.type.netType, wwan.type.subtype, wwan.type.secondSubtype),
              std::tuple(rat_wwan, subtype_lte, subtype_lte));
    // The IPv4 interface name is empty in this report, so the MTU has to come from the IPv6
    // interface.
    EXPECT_EQ(wwan.mtu, VekNetworkCache::retrieveMtu("lo"));

    Report{.ipv4 = "no address"}.applyTo(cache);
    Report{.state = state_disconnecting, .ipv4 = "192.0.2.99"}.applyTo(cache);
    EXPECT_EQ(print(recordOf<HoxNetConfigType>(asRequested).ipV4Addr), "192.0.2.10");

    // Disconnecting for good clears the WWAN record down to its type, MTU and addresses, while the
    // requested network's record keeps naming its type.
    Report{.state = state_disconnected}.applyTo(cache);
    wwan = recordOf<CasWwanNetConfigType>(cache).netConfig;
    EXPECT_EQ(std::tuple(wwan.type.netType, wwan.mtu, print(wwan.ipV4Addr), print(wwan.ipV6Addr)),
              std::tuple(rat_none, 0U, "0.0.0.0", "::"));
    EXPECT_EQ(recordOf<HoxNetConfigType>(asRequested).type.netType, rat_wwan);
}

TEST(NetworkCacheTest, ACacheForARatAboveSixRefusesUpdates) {
    // Of these four, just rat_dedicated_5 accepts the report. The next one up and rat_softap turn
    // into rat_invalid; rat_none keeps its type but gives no news either.
    for (const auto& [rat, type] : {std::pair(rat_dedicated_5, rat_dedicated_5),
                                    {rat_dedicated_6, rat_invalid},
                                    {rat_softap, rat_invalid},
                                    {rat_none, rat_none}}) {
        VekNetworkCache cache(rat);
        Report().applyTo(cache);
        EXPECT_EQ(cache.getNetworkType(), type);
        // No default was set, so for the accepted type a report is news by itself, unlike for the
        // WWAN cache above.
        EXPECT_EQ(cache.isNetConfigUpdateNeeded(), rat == rat_dedicated_5) << rat;
    }
}

TEST(NetworkCacheTest, TheMtuComesFromTheKernelAndCostsNoDescriptor) {
    LogRecorder log;
    // Counted before the first lookup and compared after the last, so that both the successful and
    // the failing path must close what they open.
    const long descriptors = openDescriptorCount();
    EXPECT_GT(VekNetworkCache::retrieveMtu("lo"), 0U);
    // An empty name yields 0 quietly. The log has to be checked before the next lookup, which does
    // write the message.
    EXPECT_EQ(VekNetworkCache::retrieveMtu(""), 0U);
    EXPECT_FALSE(log.contains("unable to get MTU"));
    // A hundred characters are more than an interface name can have, so this lookup is bound to
    // fail.
    EXPECT_EQ(VekNetworkCache::retrieveMtu(std::string(100, 'x')), 0U);
    EXPECT_TRUE(log.contains("unable to get MTU (error -2)"));
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(NetworkCacheTest, TheWlanRecordSortsDnsServersByFamilyAndCutsLongTexts) {
    LogRecorder log;
    const std::string longText(60, 's');
    VekWlanNetworkCache cache(longText);
    // Only the texts that the WLAN report brings warn when cut, not the addresses or the profile.
    Report{.ipv4 = longText.c_str(),
           .ipv6 = longText.c_str(),
           .bssid = longText.c_str(),
           .ssid = longText.c_str(),
           .dns = {"192.0.2.1", "2001:db8::1", "192.0.2.2", "192.0.2.3"},
           .countryCode = "DEU"}
        .applyTo(cache);
    // One warning each for the bssid, the ssid and the three-letter country code.
    EXPECT_EQ(log.count("String too long. Truncated!"), 3U);

    auto record = recordOf<CasWlanNetConfigType>(cache);
    // Still three: the profile is cut while the record is generated, from 60 characters to 19,
    // without adding a warning.
    EXPECT_EQ(log.count("String too long. Truncated!"), 3U);
    EXPECT_EQ(record.profileType, longText.substr(0, 19));
    EXPECT_EQ(record.ssid, longText.substr(0, 32));
    // Each family fills its own list in the order of the report: entries 0 and 2 become the first
    // two IPv4 servers, entry 1 the first IPv6 server, and the second IPv6 place stays zero.
    EXPECT_EQ(print(record.ipV4Dns[0]) + " " + print(record.ipV4Dns[1]), "192.0.2.1 192.0.2.2");
    EXPECT_EQ(print(record.ipV6Dns[0]) + " " + print(record.ipV6Dns[1]), "2001:db8::1 ::");

    // A text that does not parse still takes a place in the IPv4 list, as zeros, so the valid
    // server after it lands second rather than first.
    Report{.dns = {"1.2.3", "192.0.2.2"}}.applyTo(cache);
    record = recordOf<CasWlanNetConfigType>(cache);
    EXPECT_EQ(print(record.ipV4Dns[0]) + " " + print(record.ipV4Dns[1]), "0.0.0.0 192.0.2.2");
}

TEST(NetworkCacheTest, AVerdictIsNewsWhenTheQualityChangesOrAnInconclusiveOneIsSettled) {
    // The steps build on each other, as each verdict is compared with the one before. The third
    // repeats the second and is no news; the fourth keeps the bad quality but changes the reason
    // and is; the fifth changes the reason again and is not.
    const std::pair<WqeResult, bool> steps[] = {
        {{WLAN_QUALITY_UNKNOWN, WLAN_CONNECTED}, false},
        {{WLAN_QUALITY_BAD, WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL}, true},
        {{WLAN_QUALITY_BAD, WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL}, false},
        {{WLAN_QUALITY_BAD, WQE_RESULT_ONGOING_CQE_PASS_INCONCL}, true},
        {{WLAN_QUALITY_BAD, WQE_RESULT_ONGOING_CQE_FAILED_RSSI}, false},
        {{WLAN_QUALITY_GOOD, WQE_RESULT_CONCLUDED}, true},
    };
    // No default is set here, so a verdict can be news without WLAN being the default.
    VekWlanNetworkCache cache("voice");
    for (const auto& [result, isNews] : steps) {
        cache.updateNetworkConnectionStatus(result);
        EXPECT_EQ(cache.isNetConfigUpdateNeeded(), isNews) << result.reason;
        // An unknown quality counts as not connected, just like a bad one.
        EXPECT_EQ(recordOf<CasWlanNetConfigType>(cache).netConfig.isConnected,
                  result.quality == WLAN_QUALITY_GOOD);
    }
}

TEST(FeatureCacheTest, KeepsTheWqeStatusAndTheIwlanPreferenceAndSaysWhenTheyChange) {
    VekFeatureCache cache;
    // Inactive is the initial state, so setting it changes nothing. The IWLAN feature is not kept
    // at all, hence false even for active.
    EXPECT_FALSE(cache.setFeatureStatus(JIV_FEATURE_WQE, JIV_FEATURE_INACTIVE));
    EXPECT_FALSE(cache.setFeatureStatus(JIV_FEATURE_IWLAN, JIV_FEATURE_ACTIVE));
    EXPECT_TRUE(cache.setFeatureStatus(JIV_FEATURE_WQE, JIV_FEATURE_ACTIVE));

    JivFeatureStatusType status = {};
    EXPECT_TRUE(cache.getFeatureStatus(JIV_FEATURE_WQE, status));
    EXPECT_EQ(status, JIV_FEATURE_ACTIVE);
    // The failed query still writes to its output: status was active after the call before and is
    // inactive now.
    EXPECT_FALSE(cache.getFeatureStatus(JIV_FEATURE_IWLAN, status));
    EXPECT_EQ(status, JIV_FEATURE_INACTIVE);

    CasFeatureInfoType info;
    // Generating reports success even for the feature that is not kept; the record's feature
    // number 0 is what tells them apart.
    EXPECT_TRUE(cache.genFeatureStatusStruct(JIV_FEATURE_IWLAN, info));
    EXPECT_EQ(info.feature, 0U);
    cache.genFeatureStatusStruct(JIV_FEATURE_WQE, info);
    EXPECT_EQ(std::pair(info.feature, info.status), std::pair(JIV_FEATURE_WQE, JIV_FEATURE_ACTIVE));

    // Unset is the initial preference and therefore no change. The 9 that follows is stored as it
    // is and must come back the same from both the getter and the record.
    EXPECT_FALSE(cache.setIwlanUserPref(JIV_IWLAN_PREF_UNSET));
    EXPECT_TRUE(cache.setIwlanUserPref(JivIwlanUserPrefType{9}));
    JivIwlanUserPrefType preference = {};
    CasIwlanUserPrefType record;
    EXPECT_TRUE(cache.getIwlanUserPref(preference) && cache.genIwlanUserPrefStruct(record));
    EXPECT_EQ(preference, 9U);
    EXPECT_EQ(record.preference, 9U);
}

}  // namespace
