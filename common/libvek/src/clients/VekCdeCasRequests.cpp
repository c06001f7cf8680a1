// The networks that clients ask for by RAT and slot.
#include <limits>
#include <optional>

#include "clients/VekCdeCas.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

constexpr unsigned long kInvalidHandle = std::numeric_limits<unsigned long>::max();

/// A copy, since `request` may point at the key of an entry that is about to be erased.
std::optional<HoxNetworkRequestStruct> keyOf(const void* request) {
    if (request == nullptr) {
        VEK_LOGE("Error: network request is NULL");
        return std::nullopt;
    }
    return *static_cast<const HoxNetworkRequestStruct*>(request);
}

HoxNetConfigType recordOf(const VekNetworkCache& cache) {
    HoxNetConfigType record;
    cache.genNetConfigStruct(record);
    return record;
}

}  // namespace

void VekCdeCas::registerForNetRequestChange(const CasClientCb& client, const void* request) {
    const std::optional<HoxNetworkRequestStruct> key = keyOf(request);
    if (!key) {
        return;
    }
    const auto [entry, isNew] = requestClients.try_emplace(*key);
    entry->second.insert(client);
    if (!isNew) {
        sendCachedNetRequestNotification(client, request);
        return;
    }
    VEK_LOGI("New Request. Need to bringup net: %d on slot %d", key->rat, key->slot);
    if (mSrm != nullptr) {
        mSrm->bringUpNetwork(key->rat, key->slot);
    }
}

void VekCdeCas::deregisterForNetRequestChange(const CasClientCb& client, const void* request) {
    const std::optional<HoxNetworkRequestStruct> key = keyOf(request);
    if (!key) {
        return;
    }
    VEK_LOGI("deregisterForNetRequestChange: net: %d slot: %d", key->rat, key->slot);
    const auto entry = requestClients.find(*key);
    if (entry == requestClients.end()) {
        return;
    }
    entry->second.erase(client);
    if (!entry->second.empty()) {
        return;
    }
    requestClients.erase(entry);
    if (mSrm != nullptr) {
        mSrm->tearDownNetwork(key->rat, key->slot);
    }
    requestCaches.erase(*key);
}

void VekCdeCas::deregisterForAllNetRequest(const CasClientCb& client) {
    for (auto next = requestClients.begin(); next != requestClients.end();) {
        // Step past the entry first: its last client takes it along.
        const auto& [key, clients] = *next++;
        if (clients.contains(client)) {
            deregisterForNetRequestChange(client, &key);
        }
    }
}

void VekCdeCas::sendCachedNetRequestNotification(const CasClientCb& client, const void* request) {
    const std::optional<HoxNetworkRequestStruct> key = keyOf(request);
    if (!key) {
        return;
    }
    const auto entry = requestCaches.find(*key);
    if (entry == requestCaches.end()) {
        VEK_LOGI("No cache available yet for net: %d on slot: %d", key->rat, key->slot);
        return;
    }
    VEK_LOGI("Sending cached net request notification to callbackfor net: %d on slot: %d", key->rat,
             key->slot);
    const HoxNetConfigType record = recordOf(entry->second);
    replayOverHidl(client, CAS_NETWORK_REQUEST_INFO, &record);
}

void VekCdeCas::sendNetworkRequestInfoEvent(const _ratInfo& info) {
    VEK_LOGD("CAS: sendNetworkRequestInfoEvent: rat: %d, slot: %d", info.rat, info.slot);
    const HoxNetworkRequestStruct key = {info.rat, info.slot};
    VekNetworkCache& cache = requestCaches.try_emplace(key, info.rat).first->second;
    cache.updateNetworkConfig(subtype_unknown, info.state, info.ipV4Addr, info.iface, info.ipV6Addr,
                              info.ifaceV6, info.netHdl, info.slot, info.errorCause);

    // A cache for WWAN or WLAN raises its flag only as the default network, which this never is.
    const bool isNews = cache.isNetConfigUpdateNeeded() || info.rat == rat_wwan ||
                        info.errorCause == bringup_failed;
    if (const auto entry = requestClients.find(key); isNews && entry != requestClients.end()) {
        sendNotification(CAS_NETWORK_REQUEST_INFO, recordOf(cache), entry->second, true);
    }
}

void VekCdeCas::requestBringUpNetwork() {
    VEK_LOGI("Requesting to bring up the network for all desired networks");
    for (const auto& [key, clients] : requestClients) {
        VEK_LOGI("Sending request for network: %d", key.rat);
        if (mSrm != nullptr) {
            mSrm->bringUpNetwork(key.rat, key.slot);
        }
    }
}

void VekCdeCas::sendNetRequestDisconnectInfo() {
    VEK_LOGI("Sending disconnected info to Network Request clients");
    for (auto& [key, cache] : requestCaches) {
        cache.updateNetworkConfig(subtype_unknown, state_disconnected, "0.0.0.0", "", "::0", "",
                                  kInvalidHandle, key.slot, bringup_unknown);
        const HoxNetConfigType record = recordOf(cache);
        if (const auto entry = requestClients.find(key); entry != requestClients.end()) {
            VEK_LOGI("Sending disconnected info for network: %d", key.rat);
            sendNotification(CAS_NETWORK_REQUEST_INFO, record, entry->second, true);
        }
    }
}
