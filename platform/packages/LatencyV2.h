// vendor.ulv.latency@2.0
#pragma once

#include "packages/LatencyV1.h"

namespace vendor::ulv::latency::V2_0 {

using Level = hardware::data::latency::V1_0::Level;
using LevelAnswer = hardware::data::latency::V1_0::LevelAnswer;
using Radio = hardware::data::latency::V1_0::Radio;
using SlotId = hardware::data::latency::V1_0::SlotId;
using StatusCode = hardware::data::latency::V1_0::StatusCode;

struct Config {
    Radio radio = Radio::WWAN;
    SlotId slot = SlotId::DEFAULT_DATA;
    Level uplink = Level::L1;
    Level downlink = Level::L1;
    bool enableConnectionExtension = false;
};

struct IClientToken : Interface<IClientToken> {};

struct ILinkLatencyService : Interface<ILinkLatencyService> {
    virtual Return<void> setLevel(const Config& config, const LevelAnswer& answer) = 0;
    virtual Return<StatusCode> prioritizeDefaultDataSubscription(bool enable) = 0;
};

}  // namespace vendor::ulv::latency::V2_0
