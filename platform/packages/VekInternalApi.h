// vendor.ulv.hardware.data.vek.internal.api@1.0
#pragma once

#include "packages/VekInternalConstants.h"

namespace vendor::ulv::hardware::data::vek::internal::api::V1_0 {

enum class WQEQuality : int32_t { UNKNOWN = 0, BAD = 1, GOOD = 2 };

struct NetTypeInfo {
    constants::V1_0::Rat rat = constants::V1_0::Rat::WWAN;
    constants::V1_0::SubRat subRat = constants::V1_0::SubRat::UNKNOWN;
    constants::V1_0::SubRat secondSubRat = constants::V1_0::SubRat::UNKNOWN;
    constants::V1_0::Slot slot = constants::V1_0::Slot::UNSPECIFIED;
};

struct NetCfgInfo {
    NetTypeInfo type;
    hidl_string ipV4Addr;
    hidl_string ipV6Addr;
    uint32_t mtu = 0;
    bool isDefault = false;
    uint64_t netHdl = 0;
    bool isConnected = false;
    /// False when the state as it stands is replayed to a client that has just come or asked.
    bool isChange = false;
};

struct WwanNetConfigInfo {
    NetCfgInfo netCfg;
};

struct WqeResultInfo {
    WQEQuality quality = WQEQuality::UNKNOWN;
    constants::V1_0::WQEResultReason reason = constants::V1_0::WQEResultReason::NONE;
};

struct WlanNetConfigInfo {
    hidl_string profileType;
    NetCfgInfo netCfg;
    hidl_string bssid;
    hidl_string ssid;
    hidl_vec<hidl_string> ipV4Dns;
    hidl_vec<hidl_string> ipV6Dns;
    constants::V1_0::NetworkState state = constants::V1_0::NetworkState::CONNECTING;
    WqeResultInfo wqeResult;
};

struct ProfileInfo {
    hidl_string profileName;
};

struct INetCfgCallback : Interface<INetCfgCallback> {
    virtual Return<void> onWwanNetCfgInfoChanged(const WwanNetConfigInfo& info) = 0;
    virtual Return<void> onWlanNetCfgInfoChanged(const WlanNetConfigInfo& info) = 0;
};

struct INetReqCallback : Interface<INetReqCallback> {
    virtual Return<void> onNetReqInfoReceived(const NetCfgInfo& info,
                                              constants::V1_0::NetRequestStatus status) = 0;
};

/// A client picks a cookie when it registers a callback, and names it to deregister.
struct IApiService : Interface<IApiService> {
    using NetRequestInfo = constants::V1_0::NetRequestInfo;

    virtual Return<void> regNetConfigChange(const sp<INetCfgCallback>& callback,
                                            uint64_t cookie) = 0;
    virtual Return<void> deRegNetConfigChange(uint64_t cookie) = 0;

    virtual Return<void> regNoninternetService(const sp<INetCfgCallback>& callback, uint64_t cookie,
                                               const ProfileInfo& profile) = 0;
    virtual Return<void> deRegNoninternetService(uint64_t cookie, const ProfileInfo& profile) = 0;

    virtual Return<void> regNetRequestChange(const sp<INetReqCallback>& callback, uint64_t cookie,
                                             const NetRequestInfo& request) = 0;
    virtual Return<void> deRegNetRequestChange(uint64_t cookie, const NetRequestInfo& request) = 0;

    /// Answered once, and only if a result for that network is known.
    virtual Return<void> getNetRequestInfo(const sp<INetReqCallback>& callback,
                                           const NetRequestInfo& request) = 0;
};

}  // namespace vendor::ulv::hardware::data::vek::internal::api::V1_0
