// The WLAN driver vendor's own commands and events, which nl80211 carries under its OUI.
#pragma once

#include <cstdint>

#include "wlan/Call.h"

struct nl_msg;
struct nlattr;

enum ZarVendorSubcommand : uint16_t {
    ZAR_NL80211_VENDOR_SUBCMD_STATS_EXT = 13,
    ZAR_NL80211_VENDOR_SUBCMD_ACTIVE_TOS = 156,
};

/// The vendor data of a statistics event.
enum ZarStatsAttribute : int {
    ZAR_ATTR_STATS_PAYLOAD = 3,
    ZAR_ATTR_STATS_IFINDEX = 4,
};

/// Appends the vendor data of a type-of-service request to `message` and returns that nest, or
/// null when there is no room for it.
const nlattr* putTosVendorData(nl_msg* message, CallType type, bool start);
