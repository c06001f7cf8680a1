// The channels of the simulated radio, and how nl80211 describes them.
#pragma once

#include <linux/nl80211.h>

#include <vector>

#include "sim/wlan/NetlinkBytes.h"

namespace sim {

struct RadioChannel {
    uint32_t mhz;
    /// Further frequency attributes, such as attribute(NL80211_FREQUENCY_ATTR_RADAR).
    Bytes restrictions = {};
};

struct RadioBand {
    nl80211_band id;
    /// In units of 100 kbit/s.
    std::vector<uint32_t> rates;
    std::vector<RadioChannel> channels;
};

using Radio = std::vector<RadioBand>;

/// Free are 2412, 2437 and 2462, and 5180, 5200 and 5745. Each band has a restricted channel too.
Radio dualBandRadio();

/// The attributes of the one message that describes the radio, or of each message of a split dump.
Bytes describeWhole(const Radio& radio);
std::vector<Bytes> describeInParts(const Radio& radio);

}  // namespace sim
