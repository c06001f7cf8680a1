// What a wiphy description says about the bands of a radio.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class NetlinkAttributes;

enum HwMode : int {
    HW_MODE_IEEE80211B = 0,
    HW_MODE_IEEE80211G = 1,
    HW_MODE_IEEE80211A = 2,
    HW_MODE_IEEE80211AD = 3,
    HW_MODE_UNKNOWN = 5,
};

enum HwChannelFlag : uint32_t {
    CHANNEL_DISABLED = 0x1,
    CHANNEL_NO_IR = 0x2,
    CHANNEL_RADAR = 0x8,
    CHANNEL_DFS_USABLE = 0x100,
    CHANNEL_DFS_UNAVAILABLE = 0x200,
    CHANNEL_DFS_AVAILABLE = 0x300,
    CHANNEL_INDOOR_ONLY = 0x10000,
    CHANNEL_GO_CONCURRENT = 0x20000,
};

struct HwChannel {
    /// 0 for a frequency that has none.
    int number = 0;
    int freqMhz = 0;
    /// HwChannelFlag values, each of them a restriction.
    uint32_t flags = 0;
    uint32_t dfsCacMs = 0;
};

/// One band.
struct hostapd_hw_modes {
    HwMode mode = HW_MODE_UNKNOWN;
    std::vector<HwChannel> channels;
    /// In units of 100 kbit/s.
    std::vector<uint32_t> rates;
    uint16_t htCapabilities = 0;
    std::array<uint8_t, 16> htMcsSet{};
    /// The factor in bits 0 and 1, the density above them.
    uint8_t ampduParameters = 0;
    uint32_t vhtCapabilities = 0;
    std::array<uint8_t, 8> vhtMcsSet{};
};

/// The bands of a wiphy description while its messages arrive.
struct WiphyBands {
    static constexpr int kNoBand = -1;

    /// Takes in the bands of one message. A split dump spreads a band over many.
    void add(const NetlinkAttributes& message);

    /// Gives each band its mode once the description is complete.
    void postprocess();

    std::vector<hostapd_hw_modes> modes;
    int lastBand = kNoBand;
    bool failed = false;
};
