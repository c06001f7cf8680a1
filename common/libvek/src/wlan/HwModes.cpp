#include "wlan/HwModes.h"

#include <linux/nl80211.h>

#include <algorithm>
#include <utility>

#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"
#include "wlan/NetlinkAttributes.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

constexpr uint8_t kAmpduFactorMask = 0x3;
constexpr int kAmpduDensityShift = 2;

// The first channel of a band tells its mode; only the rates tell 802.11g from 802.11b.
constexpr int kModeBBelowMhz = 4000;
constexpr int kModeAdAboveMhz = 50000;
constexpr uint32_t kModeGAboveRate = 200;
constexpr std::array<uint32_t, 4> kModeBRates = {10, 20, 55, 110};

/// Channel n of a range lies at `baseMhz` + n * `spacingMhz`.
struct ChannelRange {
    int firstMhz;
    int lastMhz;
    int baseMhz;
    int spacingMhz;
};

constexpr ChannelRange kChannelRanges[] = {
    {2412, 2472, 2407, 5},       {2484, 2484, 2414, 5}, {4900, 4995, 4000, 5},
    {5000, 5925, 5000, 5},       {5935, 5935, 5925, 5}, {5955, 7115, 5950, 5},
    {58320, 69120, 56160, 2160},
};

constexpr std::pair<int, HwChannelFlag> kFlagOfAttribute[] = {
    {NL80211_FREQUENCY_ATTR_DISABLED, CHANNEL_DISABLED},
    {NL80211_FREQUENCY_ATTR_NO_IR, CHANNEL_NO_IR},
    {NL80211_FREQUENCY_ATTR_RADAR, CHANNEL_RADAR},
    {NL80211_FREQUENCY_ATTR_INDOOR_ONLY, CHANNEL_INDOOR_ONLY},
    {NL80211_FREQUENCY_ATTR_GO_CONCURRENT, CHANNEL_GO_CONCURRENT},
};

constexpr std::pair<uint32_t, HwChannelFlag> kFlagOfDfsState[] = {
    {NL80211_DFS_USABLE, CHANNEL_DFS_USABLE},
    {NL80211_DFS_UNAVAILABLE, CHANNEL_DFS_UNAVAILABLE},
    {NL80211_DFS_AVAILABLE, CHANNEL_DFS_AVAILABLE},
};

int channelNumberOf(int freqMhz) {
    for (const ChannelRange& range : kChannelRanges) {
        if (isBetween(freqMhz, range.firstMhz, range.lastMhz)) {
            return (freqMhz - range.baseMhz) / range.spacingMhz;
        }
    }
    return 0;
}

uint32_t channelFlagsOf(const NetlinkAttributes& frequency) {
    uint32_t flags = 0;
    for (const auto& [attribute, flag] : kFlagOfAttribute) {
        if (frequency.has(attribute)) {
            flags |= flag;
        }
    }
    const auto dfsState = frequency.number<uint32_t>(NL80211_FREQUENCY_ATTR_DFS_STATE);
    for (const auto& [state, flag] : kFlagOfDfsState) {
        if (dfsState == state) {
            flags |= flag;
        }
    }
    return flags;
}

template <size_t Size>
void copyIfComplete(std::span<const uint8_t> bytes, std::array<uint8_t, Size>& field) {
    if (bytes.size() >= Size) {
        std::copy_n(bytes.begin(), Size, field.begin());
    }
}

void readCapabilities(const NetlinkAttributes& band, hostapd_hw_modes& mode) {
    mode.htCapabilities =
        band.number<uint16_t>(NL80211_BAND_ATTR_HT_CAPA).value_or(mode.htCapabilities);
    mode.ampduParameters |=
        band.number<uint8_t>(NL80211_BAND_ATTR_HT_AMPDU_FACTOR).value_or(0) & kAmpduFactorMask;
    mode.ampduParameters |= band.number<uint8_t>(NL80211_BAND_ATTR_HT_AMPDU_DENSITY).value_or(0)
                            << kAmpduDensityShift;
    copyIfComplete(band.bytes(NL80211_BAND_ATTR_HT_MCS_SET), mode.htMcsSet);
    mode.vhtCapabilities =
        band.number<uint32_t>(NL80211_BAND_ATTR_VHT_CAPA).value_or(mode.vhtCapabilities);
    copyIfComplete(band.bytes(NL80211_BAND_ATTR_VHT_MCS_SET), mode.vhtMcsSet);
}

void readChannels(const NetlinkAttributes& band, hostapd_hw_modes& mode) {
    for (const NetlinkAttributes& entry : band.list(NL80211_BAND_ATTR_FREQS)) {
        if (const auto freqMhz = entry.number<int32_t>(NL80211_FREQUENCY_ATTR_FREQ)) {
            mode.channels.push_back({
                .number = channelNumberOf(*freqMhz),
                .freqMhz = *freqMhz,
                .flags = channelFlagsOf(entry),
                .dfsCacMs = entry.number<uint32_t>(NL80211_FREQUENCY_ATTR_DFS_CAC_TIME).value_or(0),
            });
        }
    }
}

void readRates(const NetlinkAttributes& band, hostapd_hw_modes& mode) {
    if (!band.has(NL80211_BAND_ATTR_RATES)) {
        return;
    }
    mode.rates.clear();
    for (const NetlinkAttributes& entry : band.list(NL80211_BAND_ATTR_RATES)) {
        if (const auto rate = entry.number<uint32_t>(NL80211_BITRATE_ATTR_RATE)) {
            mode.rates.push_back(*rate);
        }
    }
}

HwMode modeOf(const hostapd_hw_modes& band) {
    if (band.channels.empty()) {
        return HW_MODE_UNKNOWN;
    }
    const int firstMhz = band.channels.front().freqMhz;
    if (firstMhz < kModeBBelowMhz) {
        const bool isFast = std::any_of(band.rates.begin(), band.rates.end(),
                                        [](uint32_t rate) { return rate > kModeGAboveRate; });
        return isFast ? HW_MODE_IEEE80211G : HW_MODE_IEEE80211B;
    }
    return firstMhz > kModeAdAboveMhz ? HW_MODE_IEEE80211AD : HW_MODE_IEEE80211A;
}

const hostapd_hw_modes* findMode(const std::vector<hostapd_hw_modes>& modes, HwMode wanted) {
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [wanted](const auto& each) { return each.mode == wanted; });
    return found != modes.end() ? &*found : nullptr;
}

/// An 802.11g radio can do 802.11b as well, but the kernel does not list that separately.
void addModeBFromModeG(std::vector<hostapd_hw_modes>& modes) {
    const hostapd_hw_modes* modeG = findMode(modes, HW_MODE_IEEE80211G);
    if (modeG == nullptr || findMode(modes, HW_MODE_IEEE80211B) != nullptr) {
        return;
    }
    hostapd_hw_modes modeB;
    modeB.mode = HW_MODE_IEEE80211B;
    modeB.channels = modeG->channels;
    for (const uint32_t rate : modeG->rates) {
        if (modeB.rates.size() < kModeBRates.size() &&
            std::find(kModeBRates.begin(), kModeBRates.end(), rate) != kModeBRates.end()) {
            modeB.rates.push_back(rate);
        }
    }
    if (!modeB.rates.empty()) {
        modes.push_back(std::move(modeB));
        VEK_LOGD("%s:%d, nl80211: Added 802.11b mode based on 802.11g information", __func__,
                 __LINE__);
    }
}

}  // namespace

void WiphyBands::add(const NetlinkAttributes& message) {
    for (const NetlinkAttributes& band : message.list(NL80211_ATTR_WIPHY_BANDS)) {
        if (std::exchange(lastBand, band.kind()) != band.kind()) {
            modes.emplace_back();
        }
        readCapabilities(band, modes.back());
        readChannels(band, modes.back());
        readRates(band, modes.back());
    }
}

void WiphyBands::postprocess() {
    for (hostapd_hw_modes& band : modes) {
        band.mode = modeOf(band);
    }
    addModeBFromModeG(modes);
}
