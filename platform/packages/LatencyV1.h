// vendor.ulv.hardware.data.latency@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::latency::V1_0 {

enum class StatusCode : int32_t { OK = 0, INVALID_ARGUMENT = 1 };

enum class Radio : int32_t { WWAN = 0, WLAN = 1 };

/// DEFAULT_DATA stands for whichever slot carries default data at the time.
enum class SlotId : int32_t { DEFAULT_DATA = -1, FIRST = 0, SECOND = 1, THIRD = 2 };

/// The higher the level, the lower the latency. L1 is the default; this version goes up to L4.
enum class Level : uint32_t { L1 = 1, L2 = 2, L3 = 3, L4 = 4, L5 = 5, L6 = 6 };

/// Called exactly once, before setLevel returns: with the levels in effect for all clients
/// together, or with the client's own when they are refused.
using LevelAnswer = std::function<void(StatusCode, Level uplink, Level downlink)>;

struct IClientToken : Interface<IClientToken> {};

struct ILinkLatencyService : Interface<ILinkLatencyService> {
    virtual Return<void> setLevel(Radio radio, Level uplink, Level downlink,
                                  const LevelAnswer& answer) = 0;
    virtual Return<StatusCode> prioritizeDefaultDataSubscription(bool enable) = 0;
};

struct ILinkLatency : Interface<ILinkLatency> {
    static constexpr char descriptor[] = "vendor.ulv.hardware.data.latency@1.0::ILinkLatency";

    using Answer = std::function<void(StatusCode, const sp<ILinkLatencyService>&)>;

    virtual Return<void> createLatencyService(const sp<IClientToken>& token,
                                              const Answer& answer) = 0;
};

}  // namespace vendor::ulv::hardware::data::latency::V1_0
