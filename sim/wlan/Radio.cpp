/*
 * Describes a simulated radio in nl80211 attributes, as one message or as the parts of a split
 * dump. Both forms nest the rates and channels under the id of their band, and the bands under the
 * wiphy. Parts of a split dump repeat the band id, by which a reader can merge them.
 */
#include "sim/wlan/Radio.h"

namespace sim {
namespace {

using namespace netlink;

/// A list is a nest of nests whose types count up.
Bytes describeRates(const std::vector<uint32_t>& rates) {
    Bytes list;
    int index = 0;
    for (const uint32_t rate : rates) {
        append(list, attribute(index++, u32Attribute(NL80211_BITRATE_ATTR_RATE, rate)));
    }
    return attribute(NL80211_BAND_ATTR_RATES, list);
}

Bytes describeChannels(const std::vector<RadioChannel>& channels) {
    Bytes list;
    int index = 0;
    for (const RadioChannel& channel : channels) {
        const Bytes frequency = u32Attribute(NL80211_FREQUENCY_ATTR_FREQ, channel.mhz);
        append(list, attribute(index++, join({frequency, channel.restrictions})));
    }
    return attribute(NL80211_BAND_ATTR_FREQS, list);
}

Bytes describeWiphy(const Bytes& bands) {
    return join({u32Attribute(NL80211_ATTR_WIPHY, 0), attribute(NL80211_ATTR_WIPHY_BANDS, bands)});
}

}  // namespace

Radio dualBandRadio() {
    // These two are flags: their presence is the information, so they have no payload.
    const Bytes disabled = attribute(NL80211_FREQUENCY_ATTR_DISABLED);
    const Bytes radar = attribute(NL80211_FREQUENCY_ATTR_RADAR);
    return {
        {NL80211_BAND_2GHZ, {10, 20, 55, 110, 540}, {{2412}, {2437}, {2462}, {2484, disabled}}},
        {NL80211_BAND_5GHZ, {60, 240, 540}, {{5180}, {5200}, {5260, radar}, {5745}}},
    };
}

Bytes describeWhole(const Radio& radio) {
    Bytes bands;
    for (const RadioBand& band : radio) {
        append(
            bands,
            attribute(band.id, join({describeChannels(band.channels), describeRates(band.rates)})));
    }
    return describeWiphy(bands);
}

std::vector<Bytes> describeInParts(const Radio& radio) {
    // The first part names the wiphy without any bands.
    std::vector<Bytes> parts = {u32Attribute(NL80211_ATTR_WIPHY, 0)};
    for (const RadioBand& band : radio) {
        parts.push_back(describeWiphy(attribute(band.id, describeRates(band.rates))));
        for (const RadioChannel& channel : band.channels) {
            // Each channel list is built anew, so its one entry has index 0 and just the frequency
            // tells the channels apart. For dualBandRadio() this gives 1 + (1 + 4) + (1 + 4) = 11
            // parts.
            parts.push_back(describeWiphy(attribute(band.id, describeChannels({channel}))));
        }
    }
    return parts;
}

}  // namespace sim
