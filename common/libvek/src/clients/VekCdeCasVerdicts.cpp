// How the verdict on a quality profile reaches its clients.
#include <algorithm>
#include <iterator>
#include <vector>

#include "clients/VekCdeCas.h"
#include "clients/WqeProfile.h"
#include "runtime/NameTable.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

constexpr NamedValue<VekWQEQuality> kQualityNames[] = {
    {WLAN_QUALITY_BAD, "WLAN_QUALITY_BAD"},
    {WLAN_QUALITY_GOOD, "WLAN_QUALITY_GOOD"},
};

constexpr NamedValue<VekWQEResultReason> kReasonNames[] = {
    {WLAN_CONNECTED, "WLAN_CONNECTED"},
    {WLAN_DISCONNECTED, "WLAN_DISCONNECTED"},
    {WQE_RESULT_ONGOING_CQE_PASS_RSSI, "WQE_RESULT_ONGOING_CQE_PASS_RSSI"},
    {WQE_RESULT_ONGOING_CQE_PASS_MAC, "WQE_RESULT_ONGOING_CQE_PASS_MAC"},
    {WQE_RESULT_ONGOING_CQE_PASS_INCONCL, "WQE_RESULT_ONGOING_CQE_PASS_INCONCL"},
    {WQE_RESULT_ONGOING_CQE_FAILED_RSSI, "WQE_RESULT_ONGOING_CQE_FAILED_RSSI"},
    {WQE_RESULT_ONGOING_CQE_FAILED_MAC, "WQE_RESULT_ONGOING_CQE_FAILED_MAC"},
    {WQE_RESULT_ONGOING_CQE_FAILED_INCONCL, "WQE_RESULT_ONGOING_CQE_FAILED_INCONCL"},
    {WQE_RESULT_CONCLUDED, "WQE_RESULT_CONCLUDED"},
    {WQE_RESULT_CONCLUDED_CQE_FAILED_RSSI, "WQE_RESULT_CONCLUDED_CQE_FAILED_RSSI"},
    {WQE_RESULT_CONCLUDED_CQE_FAILED_MAC, "WQE_RESULT_CONCLUDED_CQE_FAILED_MAC"},
    {WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL, "WQE_RESULT_CONCLUDED_CQE_FAILED_INCONCL"},
    {WQE_RESULT_CONCLUDED_ICD_FAILED, "WQE_RESULT_CONCLUDED_ICD_FAILED"},
    {WQE_RESULT_CONCLUDED_BQE_FAILED, "WQE_RESULT_CONCLUDED_BQE_FAILED"},
    {WQE_RESULT_CONCLUDED_TQE_FAILED, "WQE_RESULT_CONCLUDED_TQE_FAILED"},
};

CasWlanNetConfigType recordOf(const WqeProfile& profile) {
    CasWlanNetConfigType record;
    profile.cache->genNetConfigStruct(record);
    return record;
}

/// Each listener gets a copy of its own to write to.
void tell(const profileCbData& listener, CasWlanNetConfigType record) {
    listener.function(&record, listener.data);
}

}  // namespace

template <typename Visit>
void VekCdeCas::forEachInProcessClient(const WqeProfile& profile, Visit visit) const {
    // A client that is visited may take itself, any other or the whole profile away.
    const ProfileMapKey key = profile.key;
    std::vector<CasClientCb> listeners;
    std::copy_if(profile.clients.begin(), profile.clients.end(), std::back_inserter(listeners),
                 [](const CasClientCb& client) { return client.local.function != nullptr; });

    for (const CasClientCb& listener : listeners) {
        const WqeProfile* current = findProfile(key);
        if (current != nullptr && std::ranges::count(current->clients, listener) != 0) {
            visit(listener.local);
        }
    }
}

void VekCdeCas::sendCachedProfileUpdate(const ProfileMapKey& key, profileCbData cbData) {
    const WqeProfile* profile = findProfile(key);
    if (profile == nullptr) {
        return;
    }
    const CasWlanNetConfigType record = recordOf(*profile);
    if (record.wqeResult.quality == WLAN_QUALITY_UNKNOWN) {
        VEK_LOGI(" Wlan Quality is UNKNOWN. Not sending report");
        return;
    }
    forEachInProcessClient(*profile, [&](const profileCbData& listener) {
        if (listener.data == cbData.data) {
            VEK_LOGI(
                "Trigger callback - updateWqeProfileStatus : for Profile type already present");
            tell(listener, record);
        }
    });
}

void VekCdeCas::updateResult(std::string profile, std::string operatorName,
                             _CQEClientOverrides overrides, const WqeResult& result) {
    VEK_LOGI("updating result for profile %s, result %s, reason %s", profile.c_str(),
             nameOf(result.quality, kQualityNames, "WLAN_QUALITY_UNKNOWN"),
             nameOf(result.reason, kReasonNames, "unknown"));
    if (WqeProfile* judged =
            findProfile({std::move(operatorName), std::move(profile), overrides})) {
        sendNetConfigChangeEventForProfile(*judged, result);
    }
}

void VekCdeCas::sendNetConfigChangeEventForProfile(WqeProfile& profile, const WqeResult& result) {
    profile.cache->copy(mWlanCache);
    profile.cache->updateNetworkConnectionStatus(result);
    if (!profile.cache->isNetConfigUpdateNeeded()) {
        return;
    }
    const ProfileMapKey key = profile.key;
    const CasWlanNetConfigType record = recordOf(profile);
    VEK_LOGI(
        "Sending CAS_WLAN_NETCFG_INFO to profile %s for operator %s with override high %d low %d",
        key.profileName.c_str(), key.operatorName.c_str(), key.overrides.high, key.overrides.low);
    forEachInProcessClient(profile, [&](const profileCbData& listener) { tell(listener, record); });
    if (const WqeProfile* remaining = findProfile(key)) {
        sendNotification(CAS_WLAN_NETCFG_INFO, record, remaining->clients, true);
    }
}
