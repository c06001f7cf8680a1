#include "clients/VekNetworkCache.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>

#include "runtime/UniqueFd.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

/// No report says that a network is dormant.
constexpr bool kDormant = false;

enum MtuError { MTU_NO_SOCKET = 0, MTU_REQUEST_FAILED = -2 };

void logMtuError(MtuError error) {
    VEK_LOGW("CAS: Warning: unable to get MTU (error %d)", error);
}

constexpr vek_rat_type cacheableType(vek_rat_type rat) {
    return isBetween(rat, rat_wwan, rat_dedicated_5) || rat == rat_none ? rat : rat_invalid;
}

template <typename Config>
void forgetLink(Config& config, const char* noAddress) {
    config.mtu = 0;
    config.address = {};
    copyText(config.text, noAddress);
}

}  // namespace

VekNetworkCache::VekNetworkCache(vek_rat_type rat) : mNetworkType(cacheableType(rat)) {
    VekNetworkCache::reset();
    if (mNetworkType == rat_invalid) {
        VEK_LOGW("CAS: cache initialized to unknown network type (%d)", rat);
    }
    VEK_LOGI("VekNetworkCache(%d) is initialized", mNetworkType);
}

void VekNetworkCache::reset() {
    VEK_LOGD("Network cache reset");
    mSubtype = subtype_unknown;
    forgetLink(mIpV4, kNoIpV4Address);
    forgetLink(mIpV6, kNoIpV6Address);
}

void VekNetworkCache::updateNetworkConfig(int subtype, int state, const char* ipv4,
                                          const char* ifaceV4, const char* ipv6,
                                          const char* ifaceV6, unsigned long netHandle,
                                          vek_slot_type slot, vek_bringuperror_type error) {
    VEK_LOGI("processing network update on rat %d", mNetworkType);
    if (mNetworkType == rat_none || mNetworkType == rat_invalid) {
        VEK_LOGW("CAS: network update received on invalid network type.");
        return;
    }
    mSlot = slot;
    mError = error;
    if (ifaceV4 != nullptr) {
        mIpV4.iface = ifaceV4;
    }
    if (ifaceV6 != nullptr) {
        mIpV6.iface = ifaceV6;
    }

    updateConnection(state == state_connected, static_cast<vek_rat_subtype>(subtype));
    if (std::exchange(mNetHandle, netHandle) != netHandle) {
        noteChange();
    }
    if (mConnected) {
        updateMtus();
        updateAddress(mIpV4, ipv4);
        updateAddress(mIpV6, ipv6);
    } else if (state == state_disconnected) {
        reset();
    }

    if (std::exchange(mState, static_cast<vek_network_state_enum_type>(state)) != state) {
        VEK_LOGV("Network state has changed");
        umoClientUpdateNeeded = true;
    }
}

void VekNetworkCache::updateConnection(bool connected, vek_rat_subtype subtype) {
    if (connected != mConnected) {
        VEK_LOGD("Connection state changed, old= %d, new= %d", mConnected, connected);
        mConnected = connected;
        noteChange();
    }
    if (connected && std::exchange(mSubtype, subtype) != subtype) {
        noteChange();
    }
}

void VekNetworkCache::updateMtus() {
    const unsigned mtuV4 = retrieveMtu(mIpV4.iface);
    const unsigned mtuV6 = retrieveMtu(mIpV6.iface);
    if (mtuV4 != mIpV4.mtu || mtuV6 != mIpV6.mtu) {
        mIpV4.mtu = mtuV4;
        mIpV6.mtu = mtuV6;
        noteChange();
    }
}

template <typename Address, size_t TextSize>
void VekNetworkCache::updateAddress(IpConfig<Address, TextSize>& config, const char* text) {
    constexpr bool kIsV4 = std::is_same_v<Address, in_addr>;
    constexpr int kFamily = kIsV4 ? AF_INET : AF_INET6;
    constexpr const char* kNoAddress = kIsV4 ? kNoIpV4Address : kNoIpV6Address;
    if (text == nullptr) {
        return;
    }

    // A text that long is no address anyway, so its cut goes unremarked.
    char reported[TextSize];
    copyText(reported, *text != '\0' ? text : kNoAddress);
    Address parsed = {};
    const int result = inet_pton(kFamily, reported, &parsed);
    if constexpr (kIsV4) {
        VEK_LOGD("prev ip=%s, new ip=%s, inet_pton returns %d", config.text, reported, result);
    } else {
        VEK_LOGD("prev ipv6=%s, new ipv6=%s, inet_pton returns %d", config.text, reported, result);
    }

    if (textOf(reported) == textOf(config.text)) {
        return;
    }
    noteChange();
    if (result > 0) {
        config.address = parsed;
        inet_ntop(kFamily, &parsed, config.text, TextSize);
    }
}

void VekNetworkCache::noteChange() {
    // WWAN and WLAN matter while they are the default; any other network was asked for by name.
    if (isDefault || mNetworkType >= rat_dedicated_1) {
        netCfgUpdateNeeded = true;
    }
}

void VekNetworkCache::updateDefaultNetwork(vek_rat_type defaultRat) {
    VEK_LOGI("processing default network update on network %d", mNetworkType);
    if (defaultRat != rat_wwan && defaultRat != rat_wlan) {
        VEK_LOGV("CAS: default network is an unknown type (%d)", defaultRat);
        defaultRat = rat_invalid;
    }
    const bool becomesDefault = mNetworkType == defaultRat;
    if (becomesDefault != isDefault) {
        isDefault = becomesDefault;
        netCfgUpdateNeeded = becomesDefault;
        log();
        VEK_LOGV("Rat %d: default == %s", mNetworkType, boolText(isDefault));
    }
}

void VekNetworkCache::updateNetworkConnectionStatus(const WqeResult& result) {
    constexpr VekWQEResultReason kInconclusive = WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL;
    const bool isSettled = mWqeResult.reason == kInconclusive && result.reason != kInconclusive;
    if (result.quality == mWqeResult.quality && !isSettled) {
        return;
    }
    VEK_LOGD(
        "wqe Result changed, old quality = %d, old reson = %d new quality = %d, new reason = %d",
        mWqeResult.quality, mWqeResult.reason, result.quality, result.reason);
    netCfgUpdateNeeded = true;
    mWqeResult = result;
    mConnected = result.quality == WLAN_QUALITY_GOOD;
}

bool VekNetworkCache::isNetConfigUpdateNeeded() {
    VEK_LOGI("reporting net config update needed as %s", boolText(netCfgUpdateNeeded));
    return std::exchange(netCfgUpdateNeeded, false);
}

bool VekNetworkCache::isUmoClientUpdateNeeded() {
    VEK_LOGI("reporting net config update over umo needed as %s", boolText(umoClientUpdateNeeded));
    return std::exchange(umoClientUpdateNeeded, false);
}

unsigned VekNetworkCache::retrieveMtu(const std::string& ifname) {
    if (ifname.empty()) {
        return 0;
    }
    const UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd.isOpen()) {
        VEK_LOGE("socket() failed: %s\n", strerror(errno));
        logMtuError(MTU_NO_SOCKET);
        return 0;
    }
    ifreq request = {};
    copyText(request.ifr_name, ifname);
    if (ioctl(fd.get(), SIOCGIFMTU, &request) < 0) {
        logMtuError(MTU_REQUEST_FAILED);
        return 0;
    }
    if (request.ifr_mtu < 0) {
        VEK_LOGW("CAS: Warning: kernel reported MTU < 0");
        return 0;
    }
    return static_cast<unsigned>(request.ifr_mtu);
}

void VekNetworkCache::genNetConfigStruct(HoxNetConfigType& record) const {
    VEK_LOGI("generating network config struct (net %d)", mNetworkType);
    fillLink(record);
    record.type.netType = mNetworkType;
    record.type.slot = mSlot;
    record.error = mError;
    record.netHdl = mNetHandle;
}

void VekNetworkCache::fillDefaultNetConfig(HoxNetConfigType& record) const {
    fillLink(record);
    record.type.netType = mConnected ? mNetworkType : rat_none;
    record.type.slot = slot_unspecified;
    record.error = bringup_succeeded;
}

void VekNetworkCache::fillLink(HoxNetConfigType& record) const {
    record.type.subtype = mSubtype;
    record.type.secondSubtype = mSubtype;
    record.ipV4Addr = mIpV4.address;
    record.ipV6Addr = mIpV6.address;
    record.mtu = mIpV4.mtu != 0 ? mIpV4.mtu : mIpV6.mtu;
    record.isDefault = isDefault;
    record.isConnected = mConnected;
}

void VekNetworkCache::log() const {
    VEK_LOGD("***** VekNetworkCache ***************************************");
    VEK_LOGD("        Network: net:%d type:%d ", mNetworkType, mSubtype);
    VEK_LOGD("         status: default:%s dormant:%s connected:%s", boolText(isDefault),
             boolText(kDormant), boolText(mConnected));
    VEK_LOGD("         update: netcfg:%s", boolText(netCfgUpdateNeeded));
    VEK_LOGD("            ip4: iface:%-6s mtu:%-5d addr:%s", mIpV4.iface.c_str(), toInt(mIpV4.mtu),
             mIpV4.text);
    VEK_LOGD("            ip6: iface:%-6s mtu:%-5d addr:%s", mIpV6.iface.c_str(), toInt(mIpV6.mtu),
             mIpV6.text);
    VEK_LOGD("         netHandle: %llu", static_cast<unsigned long long>(mNetHandle));
    VEK_LOGD("         slot: %d", mSlot);
    VEK_LOGD("         error: %d", mError);
}

void VekNetworkCache::logTruncation() {
    VEK_LOGW("String too long. Truncated!");
}
