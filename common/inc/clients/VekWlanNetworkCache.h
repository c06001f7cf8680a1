#pragma once

#include "clients/VekNetworkCache.h"

/// The cache of the WLAN, as the default network or as one quality profile sees it.
/// Main thread only.
class VekWlanNetworkCache : public VekNetworkCache {
public:
    explicit VekWlanNetworkCache(std::string profileType);
    ~VekWlanNetworkCache() override;

    /// `dns` points at kDnsServerCount entries. A null text or list leaves what is stored.
    void updateNetworkConfig(int subtype, int state, const char* ipv4, const char* ifaceV4,
                             const char* ipv6, const char* ifaceV6, const char* bssid,
                             const char* ssid, const char (*dns)[kIpAddrSize], bool validated,
                             const char* countryCode);

    /// Takes over the configuration and the pending flag, and keeps its own verdict and state.
    void copy(const VekWlanNetworkCache& other);

    /// The record names rat_none while the network is not connected.
    void genNetConfigStruct(CasWlanNetConfigType& record) const;

    void log() const override;
    void reset() override;
    void resetMembers();

private:
    struct AccessPoint {
        char bssid[kBssidSize] = {};
        char ssid[kSsidSize] = {};
        char dns[kDnsServerCount][kIpAddrSize] = {};
        char countryCode[kCountryCodeSize] = {};
    };

    void updateBssid(const char* bssid);
    void updateSsid(const char* ssid);
    void updateCountryCode(const char* countryCode);
    void updateDns(const char (*dns)[kIpAddrSize]);
    void fillDns(CasWlanNetConfigType& record) const;

    const std::string mProfileType;
    AccessPoint mAccessPoint;
    bool isAndroidValidated = false;
};
