// The vendor commands and vendor events of the nl80211 back end.
#include <linux/nl80211.h>

#include <cstring>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "wlan/NetlinkAttributes.h"
#include "wlan/NetlinkInterface.h"
#include "wlan/VendorCommands.h"
#include "wlan/VendorOui.h"

using NetlinkInterface = VekDriverInterface::NetlinkInterface;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

/// The length field of an attribute has 16 bits and counts the header too.
constexpr size_t kMaxVendorDataSize = UINT16_MAX - NLA_HDRLEN;

bool putRawVendorData(nl_msg* request, const void* payload, size_t len) {
    if (len > kMaxVendorDataSize ||
        nla_put(request, NL80211_ATTR_VENDOR_DATA, static_cast<int>(len), payload) != 0) {
        VEK_LOGE("nl80211: No room for %zu bytes of vendor data", len);
        return false;
    }
    return true;
}

}  // namespace

VekRetType NetlinkInterface::readMacStats(void* payload, size_t len, const char* iface) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    return checkInitialized() ? requestVendorEvent(payload, len, iface) : VEK_RET_ERROR;
}

VekRetType NetlinkInterface::requestVendorEvent(void* payload, size_t len, const char* iface) {
    mStatsLength = static_cast<uint32_t>(len);
    if (setCqeData(payload, len, iface) != VEK_RET_OK) {
        return VEK_RET_ERROR;
    }
    if (nlstate == nullptr) {
        VEK_LOGE("%s:%d, nlstate is null. Can not request CQE MAC Stats from Wlan Driver", __func__,
                 __LINE__);
        return VEK_RET_ERROR;
    }
    const NetlinkPtr<nl_msg> request = makeVendorRequest(ZAR_NL80211_VENDOR_SUBCMD_STATS_EXT);
    if (request == nullptr || !putRawVendorData(request.get(), payload, len)) {
        return VEK_RET_ERROR;
    }
    const VekRetType result = sendWithoutWaiting(request.get());
    if (mVerbose) {
        VEK_LOGI(
            "%s:%d, nl_send_auto_complete: Vendor SUBCMD ZAR_NL80211_VENDOR_SUBCMD_STATS_EXT sent "
            "to wlan driver",
            __func__, __LINE__);
    }
    return result;
}

VekRetType NetlinkInterface::setCqeData(void* payload, size_t len, const char* iface) {
    if (payload == nullptr || iface == nullptr) {
        VEK_LOGE("%s:%d, cqe_payload or wlan_iface is NULL", __func__, __LINE__);
        return VEK_RET_ERROR;
    }
    mStatsLength = static_cast<uint32_t>(len);
    copyText(wlanIface, iface);
    return VEK_RET_OK;
}

VekRetType NetlinkInterface::setTOS(CallType type, bool start, const char* iface) {
    VEK_LOGV("NetlinkInterface: SetTOS nl80211Initialized[%d]", nl80211Initialized);
    if (!nl80211Initialized) {
        return VEK_RET_ERROR;
    }
    if (iface == nullptr) {
        VEK_LOGE("%s:%d, wlan_iface == NULL", __func__, __LINE__);
        return VEK_RET_ERROR;
    }
    VEK_LOGD("NetlinkInterface: SetTOS input wlan_iface[%s] len[%d]", iface, toInt(strlen(iface)));
    copyText(wlanIface, iface);

    const NetlinkPtr<nl_msg> request = makeVendorRequest(ZAR_NL80211_VENDOR_SUBCMD_ACTIVE_TOS);
    if (request == nullptr) {
        return VEK_RET_ERROR;
    }
    if (putTosVendorData(request.get(), type, start) == nullptr) {
        VEK_LOGE("NetlinkInterface: SetTOS Unable to construct Vendor data");
        return VEK_RET_ERROR;
    }
    const VekRetType result = sendWithoutWaiting(request.get());
    if (mVerbose) {
        VEK_LOGI(
            "%s:%d, nl_send_auto_complete: Vendor SUBCMD ZAR_NL80211_VENDOR_SUBCMD_ACTIVE_TOS sent "
            "to wlan driver",
            __func__, __LINE__);
    }
    return result;
}

NetlinkPtr<nl_msg> NetlinkInterface::makeVendorRequest(uint32_t subcommand) const {
    NetlinkPtr<nl_msg> request = makeRequest(nlstate->familyId, NL80211_CMD_VENDOR);
    if (request == nullptr ||
        nla_put_u32(request.get(), NL80211_ATTR_IFINDEX, if_nametoindex(wlanIface)) != 0 ||
        nla_put_u32(request.get(), NL80211_ATTR_VENDOR_ID, kVendorOui) != 0 ||
        nla_put_u32(request.get(), NL80211_ATTR_VENDOR_SUBCMD, subcommand) != 0) {
        VEK_LOGE("%s:%d, Failed to allocate netlink message", __func__, __LINE__);
        return nullptr;
    }
    return request;
}

VekRetType NetlinkInterface::sendWithoutWaiting(nl_msg* request) {
    // The kernel answers all the same. What comes later than this goes with the next request.
    const int sent = nl_send_auto(nlstate->commandSocket.get(), request);
    discardAnswers(nlstate->commandSocket.get(), startQuery());
    if (sent < 0) {
        VEK_LOGE("nl80211: Failed to send a vendor command: %d", sent);
        return VEK_RET_ERROR;
    }
    return VEK_RET_OK;
}

int NetlinkInterface::readVendorEvents(nl_msg* msg, void* self) {
    if (self != nullptr) {
        static_cast<NetlinkInterface*>(self)->handleVendorEvent(msg);
    }
    return NL_SKIP;
}

void NetlinkInterface::handleVendorEvent(nl_msg* msg) {
    bool damaged = false;
    const NetlinkAttributes event(msg, damaged);
    const auto vendor = event.number<uint32_t>(NL80211_ATTR_VENDOR_ID);
    const auto subcommand = event.number<uint32_t>(NL80211_ATTR_VENDOR_SUBCMD);
    if (damaged || event.kind() != NL80211_CMD_VENDOR || !vendor || !subcommand) {
        return;
    }
    if (*vendor != kVendorOui) {
        VEK_LOGE("nl80211: Received VeK unintended vendor event %u. Ignoring this event.", *vendor);
        return;
    }
    if (*subcommand != ZAR_NL80211_VENDOR_SUBCMD_STATS_EXT) {
        VEK_LOGE("nl80211: Received VeK unintended ZAR vendor event %u. Ignoring this event.",
                 *subcommand);
        return;
    }
    VEK_LOGI("nl80211: This is ZAR Vendor data ZAR_NL80211_VENDOR_SUBCMD_STATS_EXT");
    if (event.has(NL80211_ATTR_VENDOR_DATA)) {
        const NetlinkAttributes vendorData = event.nest(NL80211_ATTR_VENDOR_DATA);
        handleStatistics(vendorData, damaged);
    }
}

void NetlinkInterface::handleStatistics(const NetlinkAttributes& vendorData, bool damaged) {
    const auto ifIndex = vendorData.number<uint32_t>(ZAR_ATTR_STATS_IFINDEX);
    if (damaged || !ifIndex) {
        VEK_LOGE("nl80211: Invalid ZAR Vendor Data.");
        return;
    }
    VEK_LOGI("nl80211: Received Vendor event for interface %d", toInt(*ifIndex));
    if (*ifIndex != if_nametoindex(wlanIface)) {
        VEK_LOGI("nl80211: Received wlan events on interface %d. Ignoring this event",
                 toInt(*ifIndex));
        return;
    }
    if (!vendorData.has(ZAR_ATTR_STATS_PAYLOAD)) {
        return;
    }
    const std::span<uint8_t> payload = vendorData.bytes(ZAR_ATTR_STATS_PAYLOAD);
    if (payload.size() != mStatsLength) {
        VEK_LOGE("nl80211: Length =%d of CQEPayload is invalid", toInt(payload.size()));
    } else if (mStatsCb != nullptr) {
        mStatsCb(payload.data(), mStatsCbData);
    }
}
