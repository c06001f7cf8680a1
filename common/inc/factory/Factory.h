#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "factory/Creatable.h"
#include "packages/DataFactory.h"
#include "runtime/HalNames.h"

namespace vendor::ulv::data::factory::V2_1 {

/// The HIDL service through which clients obtain all the others. It knows no service itself: each
/// method asks the core that is registered under the method's name.
class Factory : public IFactory {
public:
    /// Publishes the factory as instance "default". The caller holds it in an sp.
    bool start();

    /// Registers a name that is absent (true) and withdraws one that is present (false).
    /// Any thread.
    static bool registerApi(const std::string& name, std::shared_ptr<Creatable> creatable);

    /// Withdraws the name only while it is `core`'s, so that a core whose entry a clash took away
    /// leaves the name to whoever holds it now. Any thread.
    static void withdrawApi(const std::string& name, const Creatable& core);

    /// Empty when the name is not registered. Any thread.
    static std::shared_ptr<Creatable> getCreatable(const std::string& name);

    // IFactory, on the HIDL thread.
    Return<void> createVekIApiService(const Answer<hal::api::IApiService>& answer) override;
    Return<void> createVekIService(const sp<hal::server::IServiceCallback>& callback,
                                   const Answer<hal::server::IVekService>& answer) override;
    Return<void> createUmoIAgent(const sp<hal::agent::IServiceCallback>& callback,
                                 const Answer<hal::agent::IAgent>& answer) override;
    Return<void> createDynamicddsISubscriptionManager(
        const sp<hal::dds::IToken>& token,
        const Answer<hal::dds::ISubscriptionManager>& answer) override;
    Return<void> createRcsConfig(uint32_t slotId,
                                 const sp<hal::rcs1_0::IRcsConfigListener>& listener,
                                 const Answer<hal::rcs1_0::IRcsConfig>& answer) override;
    Return<void> createILinkLatencyService(
        const sp<hal::latency2::IClientToken>& token,
        const Answer<hal::latency2::ILinkLatencyService>& answer) override;
    Return<void> createRcsConfig_1_1(uint32_t slotId,
                                     const sp<hal::rcs1_0::IRcsConfigListener>& listener,
                                     const Answer<hal::rcs1_1::IRcsConfig>& answer) override;
    Return<void> createISlmService(const sp<hal::slm::ISlmToken>& token,
                                   const Answer<hal::slm::ISlmService>& answer) override;

private:
    static std::mutex creatorsMutex;
    static std::map<std::string, std::shared_ptr<Creatable>> mCreators;
};

}  // namespace vendor::ulv::data::factory::V2_1
