// One client's link-latency service, in either version. HIDL thread.
#pragma once

#include "packages/LatencyV2.h"
#include "services/latency/LatencyServiceImpl.h"

namespace vendor::ulv::hardware::data::latency::server {

using V1_0::LevelAnswer;
using V1_0::StatusCode;

/// What the two versions of `Service` have in common.
template <typename Service>
class LatencyServiceBase : public Service {
public:
    LatencyServiceBase(sp<IBase> token, LatencyServiceImpl& impl);
    ~LatencyServiceBase() override;

    /// Enters the client in the core until it dies. The caller holds the object in an sp.
    void connect();
    void clientDied();

    Return<StatusCode> prioritizeDefaultDataSubscription(bool enable) override;

protected:
    /// Kept beyond the client's death, or a call that was under way would count as one of the
    /// clients without a token.
    const sp<IBase> mToken;
    LatencyServiceImpl& mImpl;

private:
    class LatencyServiceDeathRecipient;

    const sp<LatencyServiceDeathRecipient> mDeathRecipient;
};

class LatencyService : public LatencyServiceBase<V1_0::ILinkLatencyService> {
public:
    using LatencyServiceBase::LatencyServiceBase;

    /// Always for the default-data slot, and without a connection extension.
    Return<void> setLevel(Radio radio, Level uplink, Level downlink,
                          const LevelAnswer& answer) override;
};

class LatencyService_v2 : public LatencyServiceBase<hal::latency2::ILinkLatencyService> {
public:
    using LatencyServiceBase::LatencyServiceBase;

    Return<void> setLevel(const hal::latency2::Config& config, const LevelAnswer& answer) override;
};

}  // namespace vendor::ulv::hardware::data::latency::server
