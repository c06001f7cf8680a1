// vendor.ulv.data.factory@2.0 and 2.1
#pragma once

#include "packages/DynamicDds.h"
#include "packages/LatencyV2.h"
#include "packages/RcsConfig.h"
#include "packages/Slm.h"
#include "packages/UmoAgent.h"
#include "packages/VekInternalApi.h"
#include "packages/VekInternalServer.h"

namespace vendor::ulv::data::factory {
namespace V2_0 {

struct IFactory : Interface<IFactory> {
    enum class StatusCode : int32_t { OK = 0, NOT_SUPPORTED = 1 };

    /// Every method calls its answer exactly once, before it returns.
    template <typename Service>
    using Answer = std::function<void(StatusCode, const sp<Service>&)>;

    virtual Return<void> createVekIApiService(
        const Answer<hardware::data::vek::internal::api::V1_0::IApiService>& answer) = 0;

    virtual Return<void> createVekIService(
        const sp<hardware::data::vek::internal::server::V1_0::IServiceCallback>& callback,
        const Answer<hardware::data::vek::internal::server::V1_0::IVekService>& answer) = 0;

    virtual Return<void> createUmoIAgent(
        const sp<hardware::data::umo::V1_0::IServiceCallback>& callback,
        const Answer<hardware::data::umo::V1_0::IAgent>& answer) = 0;

    virtual Return<void> createDynamicddsISubscriptionManager(
        const sp<hardware::data::dynamicdds::V1_0::IToken>& token,
        const Answer<hardware::data::dynamicdds::V1_0::ISubscriptionManager>& answer) = 0;

    virtual Return<void> createRcsConfig(
        uint32_t slotId, const sp<ims::rcsconfig::V1_0::IRcsConfigListener>& listener,
        const Answer<ims::rcsconfig::V1_0::IRcsConfig>& answer) = 0;

    virtual Return<void> createILinkLatencyService(
        const sp<ulv::latency::V2_0::IClientToken>& token,
        const Answer<ulv::latency::V2_0::ILinkLatencyService>& answer) = 0;
};

}  // namespace V2_0

namespace V2_1 {

struct IFactory : Interface<IFactory, V2_0::IFactory> {
    static constexpr char descriptor[] = "vendor.ulv.data.factory@2.1::IFactory";

    virtual Return<void> createRcsConfig_1_1(
        uint32_t slotId, const sp<ims::rcsconfig::V1_0::IRcsConfigListener>& listener,
        const Answer<ims::rcsconfig::V1_1::IRcsConfig>& answer) = 0;

    virtual Return<void> createISlmService(const sp<slm::V1_0::ISlmToken>& token,
                                           const Answer<slm::V1_0::ISlmService>& answer) = 0;
};

}  // namespace V2_1
}  // namespace vendor::ulv::data::factory
