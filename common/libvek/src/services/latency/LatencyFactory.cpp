#include "services/latency/LatencyFactory.h"

#include "runtime/VekMsg.h"
#include "services/latency/LatencyService.h"

namespace vendor::ulv::hardware::data::latency::server {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

void LatencyFactory::start() {
    android::hardware::configureRpcThreadpool(1, false);
    if (const android::status_t status = registerAsService("default"); status != android::OK) {
        VEK_LOGV("LinkLatency registration failed with %d", status);
    } else {
        VEK_LOGV("LinkLatency registration succeeded.");
    }
}

Return<void> LatencyFactory::createLatencyService(const sp<V1_0::IClientToken>& token,
                                                  const Answer& answer) {
    const auto service = sp<LatencyService>::make(token, mImpl);
    service->connect();
    answer(StatusCode::OK, service);
    return Void();
}

}  // namespace vendor::ulv::hardware::data::latency::server
