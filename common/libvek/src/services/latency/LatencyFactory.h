#pragma once

#include "packages/LatencyV1.h"

namespace vendor::ulv::hardware::data::latency::server {

class LatencyServiceImpl;

/// The HIDL service from which clients of version 1.0 obtain their LatencyService.
class LatencyFactory : public V1_0::ILinkLatency {
public:
    explicit LatencyFactory(LatencyServiceImpl& impl) : mImpl(impl) {}

    /// Publishes the service as instance "default"; a failure is only logged. The caller holds the
    /// object in an sp.
    void start();

    /// HIDL thread.
    Return<void> createLatencyService(const sp<V1_0::IClientToken>& token,
                                      const Answer& answer) override;

private:
    LatencyServiceImpl& mImpl;
};

}  // namespace vendor::ulv::hardware::data::latency::server
