#include "services/dds/SubManagerTransposer.h"

#include <algorithm>

#include "modem/CarrierId.h"
#include "runtime/VekMsg.h"
#include "umo/DsdAppRecords.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr size_t kMaxApps = 99;
/// The range of both a priority and a preference.
constexpr uint8_t kFirstRank = 1;
constexpr uint8_t kLastRank = 10;

/// The modem's request holds the name with its terminator.
constexpr size_t kMaxNameLength = kDsdAppNameSize - 1;

/// Clients and the modem rank carriers from opposite ends.
uint8_t mirror(int preference) {
    return static_cast<uint8_t>(kFirstRank + kLastRank - preference);
}

bool checkCarrier(const Carrier& carrier) {
    if (carrier.iin.empty() || !fitsCarrierId(carrier.iin)) {
        VEK_LOGD("Invalid IIN");
        return false;
    }
    if (!isBetween(carrier.preference, kFirstRank, kLastRank)) {
        VEK_LOGD("Invalid preference");
        return false;
    }
    return true;
}

bool checkConfig(const SubscriptionConfig& config) {
    if (config.appName.empty()) {
        VEK_LOGD("Invalid appName: empty");
    } else if (config.appName.size() > kMaxNameLength) {
        VEK_LOGD("Invalid appName: too long");
    } else if (config.appName.find('\0') != hidl_string::npos) {
        // The modem's request cannot carry it, which would only come out after the clear.
        VEK_LOGD("Invalid appName: holds a NUL");
    } else if (!isBetween(config.priority, kFirstRank, kLastRank)) {
        VEK_LOGD("Invalid priority: %d", config.priority);
    } else if (config.carriers.empty()) {
        VEK_LOGD("Empty carriers");
    } else if (config.carriers.size() > kDsdMaxCarriers) {
        VEK_LOGD("Too many carriers");
    } else {
        return std::all_of(config.carriers.begin(), config.carriers.end(), checkCarrier);
    }
    return false;
}

}  // namespace

std::optional<SubManagerImpl::AppPreferences> transpose(
    const hidl_vec<SubscriptionConfig>& configs) {
    if (configs.empty() || configs.size() > kMaxApps) {
        VEK_LOGD("Invalid app list length");
        return std::nullopt;
    }
    SubManagerImpl::AppPreferences preferences;
    for (const SubscriptionConfig& config : configs) {
        if (!checkConfig(config)) {
            return std::nullopt;
        }
        AppPreference app;
        app.preference = config.priority;
        for (const Carrier& carrier : config.carriers) {
            app.carriers[carrier.iin] = mirror(carrier.preference);
        }
        preferences.apps[config.appName] = std::move(app);
    }
    return preferences;
}

hidl_vec<SubscriptionConfig> transpose(const SubManagerImpl::AppPreferences& preferences) {
    hidl_vec<SubscriptionConfig> configs;
    for (const auto& [name, app] : preferences.apps) {
        hidl_vec<Carrier> carriers;
        for (const auto& [iin, value] : app.getCarrierInfoList()) {
            carriers.push_back({iin, mirror(value)});
        }
        configs.push_back({name, std::move(carriers), static_cast<uint8_t>(app.preference)});
    }
    return configs;
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
