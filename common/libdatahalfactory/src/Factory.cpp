#include "factory/Factory.h"

#include "android/VendorInfo.h"
#include "runtime/VekMsg.h"

namespace vendor::ulv::data::factory::V2_1 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_GENERIC;

using StatusCode = IFactory::StatusCode;

template <typename Service>
Return<void> create(const char* name, const Params& params,
                    const IFactory::Answer<Service>& answer) {
    if (const std::shared_ptr<Creatable> core = Factory::getCreatable(name)) {
        answer(StatusCode::OK, Service::castFrom(core->createInstance(params)));
    } else {
        answer(StatusCode::NOT_SUPPORTED, nullptr);
    }
    return Void();
}

template <typename Service>
Return<void> createIfVendorEnhanced(const char* name, const Params& params,
                                    const IFactory::Answer<Service>& answer) {
    if ((getVendorEnhancedInfo() & VENDOR_ENHANCED_BIT) == 0) {
        answer(StatusCode::NOT_SUPPORTED, nullptr);
        return Void();
    }
    return create(name, params, answer);
}

}  // namespace

std::mutex Factory::creatorsMutex;
std::map<std::string, std::shared_ptr<Creatable>> Factory::mCreators;

bool Factory::start() {
    android::hardware::configureRpcThreadpool(1, false);
    const android::status_t status = registerAsService("default");
    if (status != android::OK) {
        VEK_LOGE("Factory HAL registration failed with %d", status);
        return false;
    }
    return true;
}

bool Factory::registerApi(const std::string& name, std::shared_ptr<Creatable> creatable) {
    const std::lock_guard lock(creatorsMutex);
    if (mCreators.erase(name) != 0) {
        VEK_LOGD("Factory deregistration for api:%s", name.c_str());
        return false;
    }
    mCreators.emplace(name, std::move(creatable));
    VEK_LOGD("Factory registration for api:%s", name.c_str());
    return true;
}

void Factory::withdrawApi(const std::string& name, const Creatable& core) {
    const std::lock_guard lock(creatorsMutex);
    const auto entry = mCreators.find(name);
    if (entry != mCreators.end() && entry->second.get() == &core) {
        mCreators.erase(entry);
        VEK_LOGD("Factory deregistration for api:%s", name.c_str());
    }
}

std::shared_ptr<Creatable> Factory::getCreatable(const std::string& name) {
    const std::lock_guard lock(creatorsMutex);
    const auto entry = mCreators.find(name);
    if (entry == mCreators.end()) {
        VEK_LOGD("Factory lookup failed for %s", name.c_str());
        return nullptr;
    }
    VEK_LOGD("Factory lookup success for %s", name.c_str());
    return entry->second;
}

Return<void> Factory::createVekIApiService(const Answer<hal::api::IApiService>& answer) {
    return create("createVekIApiService", {}, answer);
}

Return<void> Factory::createVekIService(const sp<hal::server::IServiceCallback>& callback,
                                        const Answer<hal::server::IVekService>& answer) {
    return create("createVekIService", {callback}, answer);
}

Return<void> Factory::createUmoIAgent(const sp<hal::agent::IServiceCallback>& callback,
                                      const Answer<hal::agent::IAgent>& answer) {
    return createIfVendorEnhanced("createUmoIAgent", {callback}, answer);
}

Return<void> Factory::createDynamicddsISubscriptionManager(
    const sp<hal::dds::IToken>& token, const Answer<hal::dds::ISubscriptionManager>& answer) {
    return createIfVendorEnhanced("createDynamicddsISubscriptionManager", {token}, answer);
}

Return<void> Factory::createRcsConfig(uint32_t slotId,
                                      const sp<hal::rcs1_0::IRcsConfigListener>& listener,
                                      const Answer<hal::rcs1_0::IRcsConfig>& answer) {
    VEK_LOGD("Factory createRcsConfig slotid %d", slotId);
    return create("createRcsConfig", {listener, slotId}, answer);
}

Return<void> Factory::createILinkLatencyService(
    const sp<hal::latency2::IClientToken>& token,
    const Answer<hal::latency2::ILinkLatencyService>& answer) {
    return createIfVendorEnhanced("createILinkLatencyService", {token}, answer);
}

Return<void> Factory::createRcsConfig_1_1(uint32_t slotId,
                                          const sp<hal::rcs1_0::IRcsConfigListener>& listener,
                                          const Answer<hal::rcs1_1::IRcsConfig>& answer) {
    VEK_LOGD("Factory createRcsConfig_1_1 slotid %d", slotId);
    return create("createRcsConfig_1_1", {listener, slotId}, answer);
}

Return<void> Factory::createISlmService(const sp<hal::slm::ISlmToken>& token,
                                        const Answer<hal::slm::ISlmService>& answer) {
    return createIfVendorEnhanced("createISlmService", {token}, answer);
}

}  // namespace vendor::ulv::data::factory::V2_1
