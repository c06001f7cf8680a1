// The channel query of the nl80211 back end.
#include <linux/nl80211.h>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "wlan/NetlinkAttributes.h"
#include "wlan/NetlinkInterface.h"

using NetlinkInterface = VekDriverInterface::NetlinkInterface;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

NetlinkPtr<nl_msg> makeWiphyRequest(int familyId, const char* iface, uint32_t features) {
    char name[IFNAMSIZ];
    copyText(name, iface);
    const int flags = (features & NL80211_PROTOCOL_FEATURE_SPLIT_WIPHY_DUMP) != 0 ? NLM_F_DUMP : 0;
    NetlinkPtr<nl_msg> request = makeRequest(familyId, NL80211_CMD_GET_WIPHY, flags);
    if (request == nullptr ||
        nla_put_u32(request.get(), NL80211_ATTR_IFINDEX, if_nametoindex(name)) != 0 ||
        nla_put_flag(request.get(), NL80211_ATTR_SPLIT_WIPHY_DUMP) != 0) {
        VEK_LOGE("%s:%d, Failed to allocate netlink message", __func__, __LINE__);
        return nullptr;
    }
    return request;
}

bool servesBand(const hostapd_hw_modes& mode, VekFreqBand band) {
    return (band == VEK_BAND_2_4GHZ && mode.mode == HW_MODE_IEEE80211G) ||
           (band == VEK_BAND_5GHZ && mode.mode == HW_MODE_IEEE80211A);
}

bool liesInBand(int freqMhz, VekFreqBand band) {
    return band == VEK_BAND_2_4GHZ ? freqMhz < kLowBandBelowMHz : freqMhz > kHighBandAboveMHz;
}

}  // namespace

VekRetType NetlinkInterface::getAvailableChannels(const char* iface, VekFreqBand band,
                                                  std::vector<int>& freqs) {
    if (iface == nullptr) {
        VEK_LOGE("%s:%d, wlan_iface == NULL", __func__, __LINE__);
        return VEK_RET_ERROR;
    }
    WiphyBands bands;
    if (!checkInitialized() || !readWiphy(iface, bands)) {
        return VEK_RET_ERROR;
    }
    if (bands.modes.empty()) {
        VEK_LOGI("%s:%d, Error in nl80211_postprocess_modes", __func__, __LINE__);
        return VEK_RET_ERROR;
    }
    bands.postprocess();
    for (const hostapd_hw_modes& mode : bands.modes) {
        if (servesBand(mode, band)) {
            getAvailableChannelsPerMode(&mode, band, freqs);
        }
    }
    return VEK_RET_OK;
}

bool NetlinkInterface::readWiphy(const char* iface, WiphyBands& bands) {
    nl_sock* sock = nlstate->commandSocket.get();
    const Deadline deadline = startQuery();

    // A kernel too old to know this query describes the radio in a single message.
    uint32_t features = 0;
    nl_get_80211_protocol_features(sock, features, deadline);

    const NetlinkPtr<nl_msg> request = makeWiphyRequest(nlstate->familyId, iface, features);
    if (request == nullptr) {
        return false;
    }
    if (mVerbose) {
        VEK_LOGI("%s:%d, nl_send_auto_complete: NL80211_CMD_GET_WIPHY sent to wlan driver",
                 __func__, __LINE__);
    }
    const int result = exchange(sock, request.get(), {phy_info_handler, &bands}, deadline);
    if (result != 0 || bands.failed) {
        VEK_LOGI("%s:%d, Error in NL80211_CMD_GET_WIPHY. retVal = %d, result.failed = %d", __func__,
                 __LINE__, result, bands.failed);
        return false;
    }
    return true;
}

int NetlinkInterface::phy_info_handler(nl_msg* msg, void* wiphyBands) {
    // A damaged message does not stop the reading: the end of the dump may be in this datagram.
    if (auto* bands = static_cast<WiphyBands*>(wiphyBands)) {
        bands->add(NetlinkAttributes(msg, bands->failed));
    }
    return NL_SKIP;
}

void NetlinkInterface::getAvailableChannelsPerMode(const hostapd_hw_modes* mode, VekFreqBand band,
                                                   std::vector<int>& freqs) {
    if (mode == nullptr) {
        VEK_LOGI("%s:%d, Error: mode = NULL", __func__, __LINE__);
        return;
    }
    VEK_LOGI("mode = %d, ht_capab = %d, vht_capab = %d, num_channels = %d", mode->mode,
             mode->htCapabilities, toInt(mode->vhtCapabilities), toInt(mode->channels.size()));
    for (const HwChannel& channel : mode->channels) {
        if (channel.flags == 0 && liesInBand(channel.freqMhz, band)) {
            freqs.push_back(channel.freqMhz);
        }
    }
}
