#include "clients/VekWwanNetworkCache.h"

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

}  // namespace

VekWwanNetworkCache::VekWwanNetworkCache() : VekNetworkCache(rat_wwan) {
    VEK_LOGI("VekWwanNetworkCache is initialized");
}

void VekWwanNetworkCache::genNetConfigStruct(CasWwanNetConfigType& record) const {
    VEK_LOGI("generating network config struct (net %d)", mNetworkType);
    fillDefaultNetConfig(record.netConfig);
}
