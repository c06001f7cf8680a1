// Processes that ask for low latency, one for each version of the service. Any thread.
#pragma once

#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"

namespace sim {

/// What setLevel answers.
struct GrantedLevels {
    hal::latency1::Level uplink = hal::latency1::Level::L1;
    hal::latency1::Level downlink = hal::latency1::Level::L1;
    hal::latency1::StatusCode status = hal::latency1::StatusCode::OK;

    bool operator==(const GrantedLevels&) const = default;
};

class LatencyClientV1 : public ClientProcess {
public:
    using Level = hal::latency1::Level;
    using Radio = hal::latency1::Radio;

    explicit LatencyClientV1(Token token = Token::GIVEN);

    /// False when the service was not to be had; nothing below may be called then.
    bool isConnected() const { return mService != nullptr; }

    GrantedLevels setLevel(Level uplink, Level downlink, Radio radio = Radio::WWAN) const;
    hal::latency1::StatusCode prioritizeDefaultData(bool enable) const;

private:
    android::sp<hal::latency1::ILinkLatencyService> mService;
};

class LatencyClientV2 : public ClientProcess {
public:
    explicit LatencyClientV2(Token token = Token::GIVEN);

    /// False when the service was not to be had; nothing below may be called then.
    bool isConnected() const { return mService != nullptr; }

    GrantedLevels setLevel(const hal::latency2::Config& config) const;
    hal::latency2::StatusCode prioritizeDefaultData(bool enable) const;

private:
    const android::sp<hal::latency2::ILinkLatencyService> mService;
};

}  // namespace sim
