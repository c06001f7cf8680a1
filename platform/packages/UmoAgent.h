// vendor.ulv.hardware.data.umo@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {

enum class StatusCode : int32_t {
    OK = 0,
    INVALID_SERVICE = 1,
    SERVICE_NOT_UP = 2,
    NOT_SUPPORTED = 3,
    FAILED = 4,
};

enum class ServiceType : uint32_t { DPM = 0, DMS = 1, DSD = 2, WDS = 3, VOICE = 4, AUTH = 5 };

enum class SubscriptionId : uint32_t { DEFAULT = 0, PRIMARY = 1, SECONDARY = 2, TERTIARY = 3 };

/// Whichever instance of the service the modem offers.
inline constexpr uint32_t ANY_INSTANCE = 0xFFFF;

struct SendRequestParams {
    ServiceType serviceType = ServiceType::DSD;
    uint32_t messageId = 0;
    SubscriptionId subscription = SubscriptionId::DEFAULT;
    uint32_t instance = ANY_INSTANCE;
    hidl_string ifname{};
    hidl_vec<uint8_t> payload{};
};

struct IServiceCallback : Interface<IServiceCallback> {
    virtual Return<void> onServiceAvailable(ServiceType service) = 0;
    virtual Return<void> onServicesLost() = 0;
};

struct ISendRequestCallback : Interface<ISendRequestCallback> {
    /// `reason` explains a status other than OK.
    virtual Return<void> sendResponse(StatusCode status, const hidl_string& reason,
                                      const hidl_vec<uint8_t>& bytes) = 0;
};

struct IAgent : Interface<IAgent> {
    using DumpAnswer = std::function<void(StatusCode, const hidl_vec<hidl_string>&)>;

    /// OK means accepted: the outcome follows through `callback`.
    virtual Return<StatusCode> sendRequest(const SendRequestParams& params,
                                           const sp<ISendRequestCallback>& callback) = 0;
    virtual Return<void> provideDump(const DumpAnswer& answer) = 0;
};

}  // namespace vendor::ulv::hardware::data::umo::V1_0
