// vendor.ulv.hardware.data.vek.internal.server@1.0
#pragma once

#include "packages/Package.h"
#include "packages/VekInternalConstants.h"

namespace vendor::ulv::hardware::data::vek::internal::server::V1_0 {

using constants::V1_0::NetRequestInfo;
using constants::V1_0::NetRequestStatus;
using constants::V1_0::NetworkState;
using constants::V1_0::Rat;
using constants::V1_0::Slot;
using constants::V1_0::SubRat;
using constants::V1_0::WQEResultReason;

enum class IPFamily : int32_t { NONE = 0, V4 = 1, V6 = 2, V4_V6 = 3 };

enum class FreqBand : int32_t { BAND_2_4GHZ = 0, BAND_5GHZ = 1 };

enum class WifiSwitchState : int32_t { UNKNOWN = 0, DISABLED = 1, ENABLED = 2 };

enum class NatKeepAliveResultCode : int32_t {
    SUCCESS = 0,
    INVALID_NETWORK = -20,
    INVALID_IP_ADDRESS = -21,
    INVALID_PORT = -22,
    INVALID_LENGTH = -23,
    INVALID_INTERVAL = -24,
    HARDWARE_UNSUPPORTED = -30,
    HARDWARE_ERROR = -31,
};

// What the framework reports.

struct WlanInfo {
    Rat type = Rat::WLAN;
    NetworkState state = NetworkState::UNKNOWN;
    hidl_string ipAddr;
    hidl_string ipAddrV6;
    hidl_string iface;
    hidl_string ifaceV6;
    bool isAndroidValidated = false;
    uint64_t netHdl = 0;
    FreqBand freqBand = FreqBand::BAND_2_4GHZ;
    WifiSwitchState wifiSwitchState = WifiSwitchState::UNKNOWN;
    int32_t rssi = 0;
    hidl_string ssid;
    hidl_string bssid;
    hidl_vec<hidl_string> dnsAddresses;
    hidl_string countryCode;
};

struct WwanInfo {
    Rat type = Rat::WWAN;
    SubRat subRat = SubRat::UNKNOWN;
    NetworkState state = NetworkState::UNKNOWN;
    hidl_string ipAddr;
    hidl_string ipAddrV6;
    hidl_string iface;
    hidl_string ifaceV6;
    uint64_t netHdl = 0;
    Slot slot = Slot::UNSPECIFIED;
    int32_t rssi = 0;
    int32_t roaming = 0;
    hidl_string mccMnc;
};

struct RatInfo {
    Rat rat = Rat::WWAN;
    NetworkState state = NetworkState::UNKNOWN;
    hidl_string ipV4Addr;
    hidl_string ipV6Addr;
    hidl_string iface;
    hidl_string ifaceV6;
    uint64_t netHdl = 0;
    Slot slot = Slot::UNSPECIFIED;
};

struct DefaultNetwork {
    Rat rat = Rat::NONE;
};

struct WlanConnectionInfo {
    IPFamily family = IPFamily::NONE;
    bool isAndroidValidated = false;
};

struct WifiApInfo {
    uint32_t currState = 0;
    uint32_t prevState = 0;
};

struct WifiP2pInfo {
    uint32_t currState = 0;
};

struct ProfileOverride {
    uint32_t isOverrideSet = 0;
};

struct ProfileWlanStatus {
    hidl_string profile;
    NetworkState state = NetworkState::UNKNOWN;
    WQEResultReason reason = WQEResultReason::NONE;
};

struct NatKeepAliveResult {
    NatKeepAliveResultCode code = NatKeepAliveResultCode::SUCCESS;
    uint32_t subscription = 0;
};

// What the framework is sent.

struct RssiOffloadMsg {
    hidl_string profile;
    hidl_string operatorName;
    int32_t high = 0;
    int32_t low = 0;

    bool operator==(const RssiOffloadMsg&) const = default;
};

struct NatKeepAliveRequestMsg {
    uint32_t timer = 0;
    uint32_t srcPort = 0;
    uint32_t dstPort = 0;
    hidl_string destIp;
    uint32_t subscription = 0;

    bool operator==(const NatKeepAliveRequestMsg&) const = default;
};

struct ImsRegistrationStatus {
    uint32_t status = 0;
};

struct DumpableResult {
    hidl_vec<hidl_string> lines;
};

struct IServiceCallback : Interface<IServiceCallback> {
    virtual Return<void> requestNetwork(bool bringUp, const NetRequestInfo& network) = 0;
    virtual Return<void> requestRssiOffload(bool start, const RssiOffloadMsg& offload) = 0;
    virtual Return<void> requestNatKeepAlive(bool start,
                                             const NatKeepAliveRequestMsg& keepAlive) = 0;
    virtual Return<void> requestCountryCodeRefresh() = 0;
    virtual Return<void> notifyImsRegistrationStatusChanged(Slot slot,
                                                            const ImsRegistrationStatus& status,
                                                            Rat rat) = 0;
};

struct IVekService : Interface<IVekService> {
    using DumpAnswer = std::function<void(const DumpableResult&)>;

    virtual Return<void> regServiceCallback(const sp<IServiceCallback>& callback) = 0;
    virtual Return<void> deRegServiceCallback(const sp<IServiceCallback>& callback) = 0;
    virtual Return<void> provideDump(const hidl_vec<hidl_string>& options,
                                     const DumpAnswer& answer) = 0;
    virtual Return<void> sendWifiStatus(const WlanInfo& report, const hidl_string& timeStamp) = 0;
    virtual Return<void> sendWwanStatus(const WwanInfo& report, const hidl_string& timeStamp) = 0;
    virtual Return<void> sendDefaultNwMsg(const DefaultNetwork& report) = 0;
    virtual Return<void> sendWifiApInfo(const WifiApInfo& report) = 0;
    virtual Return<void> sendWifiP2pInfo(const WifiP2pInfo& report) = 0;
    virtual Return<void> notifyWlanConnectivityUp(const WlanConnectionInfo& report) = 0;
    virtual Return<void> notifyIMSProfileOverrideSetting(const ProfileOverride& report) = 0;
    virtual Return<void> sendNatKaResult(const NatKeepAliveResult& report) = 0;
    virtual Return<void> sendNetRequestResult(const RatInfo& report, NetRequestStatus status) = 0;
    virtual Return<void> sendWlanStatusforProfile(const ProfileWlanStatus& report) = 0;
};

}  // namespace vendor::ulv::hardware::data::vek::internal::server::V1_0
