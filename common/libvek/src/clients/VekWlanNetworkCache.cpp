#include "clients/VekWlanNetworkCache.h"

#include <arpa/inet.h>

#include <utility>

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

template <size_t Width>
bool differs(const char (&field)[Width], const char* text) {
    return strncmp(field, text, Width) != 0;
}

/// A text that is no address still takes its slot, and leaves it zero.
template <typename Address, size_t Slots>
void parseIntoNextSlot(int family, const char* text, Address (&slots)[Slots], size_t& used) {
    if (used < Slots) {
        inet_pton(family, text, &slots[used++]);
    }
}

}  // namespace

VekWlanNetworkCache::VekWlanNetworkCache(std::string profileType)
    : VekNetworkCache(rat_wlan), mProfileType(std::move(profileType)) {
    resetMembers();
    VEK_LOGI("VekWlanNetworkCache is initialized with profileType = %s", mProfileType.c_str());
}

VekWlanNetworkCache::~VekWlanNetworkCache() {
    VEK_LOGD("deleting networkcache for profile %s", mProfileType.c_str());
}

void VekWlanNetworkCache::reset() {
    VekNetworkCache::reset();
    resetMembers();
}

void VekWlanNetworkCache::resetMembers() {
    mAccessPoint = {};
    copyText(mAccessPoint.bssid, kZeroBssid);
    for (auto& server : mAccessPoint.dns) {
        copyText(server, kNoIpV4Address);
    }
    isAndroidValidated = false;
}

void VekWlanNetworkCache::updateNetworkConfig(int subtype, int state, const char* ipv4,
                                              const char* ifaceV4, const char* ipv6,
                                              const char* ifaceV6, const char* bssid,
                                              const char* ssid, const char (*dns)[kIpAddrSize],
                                              bool validated, const char* countryCode) {
    VekNetworkCache::updateNetworkConfig(subtype, state, ipv4, ifaceV4, ipv6, ifaceV6, kNoHandle,
                                         slot_unspecified, bringup_unknown);
    updateBssid(bssid);
    updateSsid(ssid);
    updateCountryCode(countryCode);
    updateDns(dns);
    // Like the country code, this matters to clients even while the WLAN is not the default.
    if (std::exchange(isAndroidValidated, validated) != validated) {
        netCfgUpdateNeeded = true;
    }
    log();
    VEK_LOGV("processing network update on WLAN complete");
}

void VekWlanNetworkCache::updateBssid(const char* bssid) {
    if (bssid != nullptr && differs(mAccessPoint.bssid, bssid)) {
        noteChange();
        storeText(mAccessPoint.bssid, bssid);
    }
}

void VekWlanNetworkCache::updateSsid(const char* ssid) {
    if (ssid != nullptr) {
        VEK_LOGD("src ssid strlen = %d", toInt(strlen(ssid)));
        storeText(mAccessPoint.ssid, ssid);
    }
}

void VekWlanNetworkCache::updateCountryCode(const char* countryCode) {
    if (countryCode == nullptr) {
        return;
    }
    if (differs(mAccessPoint.countryCode, countryCode)) {
        netCfgUpdateNeeded = true;
    }
    VEK_LOGD("COUNTRY_CODE_FR: VekWlanNetworkCache : updating CC ");
    storeText(mAccessPoint.countryCode, countryCode);
    VEK_LOGD("COUNTRY_CODE_FR: VekWlanNetworkCache ;Country Code: %s", mAccessPoint.countryCode);
}

void VekWlanNetworkCache::updateDns(const char (*dns)[kIpAddrSize]) {
    if (dns == nullptr) {
        return;
    }
    for (size_t index = 0; index < kDnsServerCount; ++index) {
        if (differs(mAccessPoint.dns[index], dns[index])) {
            noteChange();
            storeText(mAccessPoint.dns[index], textOf(dns[index]));
        }
    }
}

void VekWlanNetworkCache::copy(const VekWlanNetworkCache& other) {
    netCfgUpdateNeeded = other.netCfgUpdateNeeded;
    mSubtype = other.mSubtype;
    isDefault = other.isDefault;
    mIpV4 = other.mIpV4;
    mIpV6 = other.mIpV6;
    mAccessPoint = other.mAccessPoint;
}

void VekWlanNetworkCache::genNetConfigStruct(CasWlanNetConfigType& record) const {
    VEK_LOGI("generating network config struct (net %d, profile %s, is_connected %d)", mNetworkType,
             mProfileType.c_str(), mConnected);
    // The name was taken whole at registration; that every record carries only its start is no
    // news worth a warning at each verdict.
    copyText(record.profileType, mProfileType);
    fillDefaultNetConfig(record.netConfig);
    copyText(record.bssid, mAccessPoint.bssid);
    copyText(record.ssid, mAccessPoint.ssid);
    fillDns(record);
    record.state = mState;
    record.wqeResult = mWqeResult;
    record.isAndroidValidated = isAndroidValidated;
    copyText(record.countryCode, mAccessPoint.countryCode);
}

void VekWlanNetworkCache::fillDns(CasWlanNetConfigType& record) const {
    size_t usedV4 = 0;
    size_t usedV6 = 0;
    for (const auto& server : mAccessPoint.dns) {
        if (strchr(server, '.') != nullptr) {
            parseIntoNextSlot(AF_INET, server, record.ipV4Dns, usedV4);
        } else {
            parseIntoNextSlot(AF_INET6, server, record.ipV6Dns, usedV6);
        }
    }
}

void VekWlanNetworkCache::log() const {
    VekNetworkCache::log();
    VEK_LOGD("            bssid: %s", mAccessPoint.bssid);
    VEK_LOGD("            ssid: %s", mAccessPoint.ssid);
    for (const auto& server : mAccessPoint.dns) {
        VEK_LOGD("            dns: %s", server);
    }
    VEK_LOGD("isAndroidValidated: %d", isAndroidValidated);
    VEK_LOGD(" Country Code: %s", mAccessPoint.countryCode);
}
