#pragma once

#include <string>

#include "clients/CasRecords.h"
#include "runtime/Text.h"

/// The last known configuration of one network. It sends nothing itself: its owner asks after each
/// update whether anybody has to be told. Main thread only.
class VekNetworkCache {
public:
    static constexpr unsigned long kNoHandle = 0;

    /// A cache for a RAT above rat_dedicated_5 refuses every update.
    explicit VekNetworkCache(vek_rat_type rat);
    virtual ~VekNetworkCache() = default;

    /// A null text leaves what is stored.
    void updateNetworkConfig(int subtype, int state, const char* ipv4, const char* ifaceV4,
                             const char* ipv6, const char* ifaceV6, unsigned long netHandle,
                             vek_slot_type slot, vek_bringuperror_type error);
    void updateDefaultNetwork(vek_rat_type defaultRat);
    /// For the cache of a profile, which counts as connected while its quality is good.
    void updateNetworkConnectionStatus(const WqeResult& result);

    /// Whether clients must hear of a change. Asking clears the flag.
    bool isNetConfigUpdateNeeded();
    /// Whether the network state has changed. Asking clears the flag.
    bool isUmoClientUpdateNeeded();

    vek_rat_type getNetworkType() const { return mNetworkType; }
    bool isDefaultNetwork() const { return isDefault; }

    /// Asks the kernel; 0 when it cannot tell.
    static unsigned retrieveMtu(const std::string& ifname);

    void genNetConfigStruct(HoxNetConfigType& record) const;

    virtual void log() const;
    /// Forgets what belonged to the connection that has ended.
    virtual void reset();

protected:
    static constexpr char kNoIpV4Address[] = "0.0.0.0";
    static constexpr char kNoIpV6Address[] = "::";

    /// One address family of the network.
    template <typename Address, size_t TextSize>
    struct IpConfig {
        std::string iface;
        unsigned mtu = 0;
        Address address = {};
        /// `address` in print, which every update compares and logs.
        char text[TextSize] = {};
    };

    /// Keeps a text of a WLAN report, and warns when it had to be cut.
    template <size_t Width>
    static void storeText(char (&field)[Width], std::string_view text) {
        if (!copyText(field, text)) {
            logTruncation();
        }
    }

    /// Raises the flag if clients follow this network.
    void noteChange();

    /// The part that the records of the default networks share.
    void fillDefaultNetConfig(HoxNetConfigType& record) const;

    bool netCfgUpdateNeeded = false;
    bool umoClientUpdateNeeded = false;
    const vek_rat_type mNetworkType;
    vek_rat_subtype mSubtype = subtype_unknown;
    bool isDefault = false;
    bool mConnected = false;
    WqeResult mWqeResult;
    IpConfig<in_addr, INET_ADDRSTRLEN> mIpV4;
    IpConfig<in6_addr, INET6_ADDRSTRLEN> mIpV6;
    vek_network_state_enum_type mState = state_unknown;

private:
    static void logTruncation();

    void updateConnection(bool connected, vek_rat_subtype subtype);
    void updateMtus();
    template <typename Address, size_t TextSize>
    void updateAddress(IpConfig<Address, TextSize>& config, const char* text);
    void fillLink(HoxNetConfigType& record) const;

    uint64_t mNetHandle = 0;
    vek_slot_type mSlot = slot_unspecified;
    vek_bringuperror_type mError = bringup_succeeded;
};
