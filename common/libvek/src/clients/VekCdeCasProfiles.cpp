// How quality profiles come and go. Any call to an agent or to an in-process client may end the
// profile, so it is looked up afresh after each.
#include <optional>

#include "clients/VekCdeCas.h"
#include "clients/WqeProfile.h"
#include "network/VekMessageRecords.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

constexpr char kInternetProfile[] = "profile-internet";

constexpr int16_t kLowestThreshold = -99;
constexpr int16_t kHighestThreshold = -10;
constexpr int16_t kIgnoredThreshold = 0;

enum class Direction { REGISTER, DEREGISTER };

/// Logs the request and answers the key that it names.
std::optional<ProfileMapKey> receiveKey(Direction direction, const void* profile,
                                        const std::string& operatorName,
                                        const _CQEClientOverrides& overrides) {
    const auto* name = static_cast<const char*>(profile);
    if (name == nullptr) {
        VEK_LOGE("Error: profile is NULL");
        return std::nullopt;
    }
    if (direction == Direction::REGISTER) {
        VEK_LOGI(
            "received data from cas to reg callback profileType is %s, operator is %s and "
            "overrides are high %d low %d",
            name, operatorName.c_str(), overrides.high, overrides.low);
    } else {
        VEK_LOGI(
            "received data from cas to de-reg profileType is %s operator is %s overrides are high "
            "%d low %d",
            name, operatorName.c_str(), overrides.high, overrides.low);
    }
    return ProfileMapKey{operatorName, name, overrides};
}

void logNewProfile() {
    VEK_LOGI("profileType not present in the map. Creating a new wqeProfile");
}

void logRegistered(const ProfileMapKey& key) {
    VEK_LOGI("Request registered for profile: %s", key.profileName.c_str());
}

void logUnknownProfile(const char* operation) {
    VEK_LOGI("%s: profileType not present in the map.", operation);
}

constexpr bool isValidThreshold(int16_t threshold) {
    return threshold == _CQEClientOverrides::kNone ||
           isBetween(threshold, kLowestThreshold, kHighestThreshold);
}

_CQEClientOverrides checkThresholds(_CQEClientOverrides thresholds) {
    if (!isValidThreshold(thresholds.low)) {
        VEK_LOGE(
            "RSSI Low override specified to be %d , which is out of valid range. Ignoring this "
            "update",
            thresholds.low);
        thresholds.low = kIgnoredThreshold;
    }
    if (!isValidThreshold(thresholds.high)) {
        VEK_LOGE(
            "RSSI High override specified to be %d , which is out of valid range. Ignoring this "
            "update",
            thresholds.high);
        thresholds.high = kIgnoredThreshold;
    }
    return thresholds;
}

void sendRssiOffload(MessageId message, const ProfileMapKey& key, _CQEClientOverrides thresholds) {
    VekRssiOffloadInfo offload = {.high = thresholds.high, .low = thresholds.low};
    copyText(offload.profileType, key.profileName);
    copyText(offload.operatorName, key.operatorName);
    VekCom::sendUnsolicitedMsgServer(message, &offload);
}

/// Only the start is announced in the log; the stop goes out unremarked.
void startRssiOffload(const ProfileMapKey& key, _CQEClientOverrides thresholds) {
    constexpr MessageId kStart = REQUEST_START_RSSI_OFFLOAD;
    VEK_LOGV("sending unsolicited message. fd:%d type:%s (%d)", VekCom::kFrameworkFd,
             VekUtils::getVekMsgStr(kStart), kStart);
    sendRssiOffload(kStart, key, thresholds);
}

}  // namespace

void VekCdeCas::registerForNoninternetService(const CasClientCb& client, const void* profile) {
    registerForNoninternetServiceInternal(client, profile, kDefaultOperator, {});
}

void VekCdeCas::registerForNoninternetServiceInternal(const CasClientCb& client,
                                                      const void* profile,
                                                      const std::string& operatorName,
                                                      const _CQEClientOverrides& overrides) {
    const auto key = receiveKey(Direction::REGISTER, profile, operatorName, overrides);
    if (!key) {
        return;
    }
    if (WqeProfile* existing = findProfile(*key)) {
        joinProfile(*existing, client);
        existing = findProfile(*key);
        VEK_LOGI("fdlist size : %d", existing != nullptr ? toInt(existing->clients.size()) : 0);
    } else if (!addProfileWithAgent(*key, client)) {
        return;
    }

    logRegistered(*key);
    if (const WqeProfile* joined = findProfile(*key); joined && joined->agent != nullptr) {
        joined->agent->onClientRegistered();
    }
}

void VekCdeCas::registerForNoninternetServiceTalpiInternal(const CasClientCb& client,
                                                           const void* profile,
                                                           const std::string& operatorName,
                                                           const _CQEClientOverrides& overrides) {
    const auto key = receiveKey(Direction::REGISTER, profile, operatorName, overrides);
    if (!key) {
        return;
    }
    if (WqeProfile* existing = findProfile(*key)) {
        joinProfile(*existing, client);
    } else {
        logNewProfile();
        startRssiOffload(*key, checkThresholds(overrides));
        addProfile(*key, client);
    }
    logRegistered(*key);
}

WqeProfile* VekCdeCas::findProfile(const ProfileMapKey& key) const {
    const auto entry = wqeProfiles.find(key);
    return entry != wqeProfiles.end() ? entry->second.get() : nullptr;
}

WqeProfile& VekCdeCas::addProfile(const ProfileMapKey& key, const CasClientCb& client) {
    WqeProfile& profile =
        *wqeProfiles.emplace(key, std::make_unique<WqeProfile>(key)).first->second;
    profile.cache->copy(mWlanCache);
    addCallback(client, profile.clients);
    return profile;
}

bool VekCdeCas::addProfileWithAgent(const ProfileMapKey& key, const CasClientCb& client) {
    logNewProfile();
    VekWqeAgent* agent = nullptr;
    if (mWqe != nullptr) {
        agent = mWqe->createAgent(key.profileName, mTimer, mCom, key.overrides, key.operatorName);
    }
    if (agent == nullptr) {
        VEK_LOGE("failed to create WQE Agent!");
        return false;
    }

    // The profile comes first, so that a result given on the spot finds it.
    WqeProfile& profile = addProfile(key, client);
    profile.agent = agent;
    profile.observer =
        std::make_unique<WqeObserver>(key.profileName, key.operatorName, key.overrides, this);
    agent->attachObserver(profile.observer.get());
    return true;
}

void VekCdeCas::joinProfile(WqeProfile& profile, const CasClientCb& client) {
    VEK_LOGI("profileType already present, adding to fds only");
    addCallback(client, profile.clients);
    sendCachedProfileUpdate(profile.key, client.local);
}

void VekCdeCas::deregisterForNoninternetService(const CasClientCb& client, const void* profile) {
    deregisterForNoninternetServiceInternal(client, profile, kDefaultOperator, {});
}

void VekCdeCas::deregisterForNoninternetService(const CasClientCb& client, const void* profile,
                                                const std::string& operatorName,
                                                _CQEClientOverrides overrides) {
    if (client.type != CAS_CLIENT_IN_PROCESS) {
        return;
    }
    const auto* name = static_cast<const char*>(profile);
    if (name == nullptr || findProfile({operatorName, name, overrides}) == nullptr) {
        VEK_LOGE(
            "Cannot find request during deregister for profile %s operator %s override high %d "
            "override low %d",
            orNull(name), operatorName.c_str(), overrides.high, overrides.low);
        return;
    }
    deregisterForNoninternetServiceInternal(client, profile, operatorName, overrides);
}

void VekCdeCas::deregisterForNoninternetServiceInternal(const CasClientCb& client,
                                                        const void* profile,
                                                        const std::string& operatorName,
                                                        const _CQEClientOverrides& overrides) {
    const auto key = receiveKey(Direction::DEREGISTER, profile, operatorName, overrides);
    WqeProfile* left = key ? findProfile(*key) : nullptr;
    if (left == nullptr) {
        logUnknownProfile(__func__);
        return;
    }
    removeCallback(client, left->clients);
    if (left->clients.empty()) {
        eraseProfile(*key);
    }
}

void VekCdeCas::deregisterForNoninternetServiceTalpiInternal(const CasClientCb& client,
                                                             const void* profile,
                                                             const std::string& operatorName,
                                                             const _CQEClientOverrides& overrides) {
    const auto key = receiveKey(Direction::DEREGISTER, profile, operatorName, overrides);
    WqeProfile* left = key ? findProfile(*key) : nullptr;
    if (left == nullptr) {
        logUnknownProfile(__func__);
        return;
    }
    VEK_LOGI("fdlist size before removing: %d", toInt(left->clients.size()));
    removeCallback(client, left->clients);
    VEK_LOGI("fdlist size after removing: %d", toInt(left->clients.size()));
    if (left->clients.empty()) {
        eraseProfile(*key);
    }
}

void VekCdeCas::eraseProfile(const ProfileMapKey& key) {
    // Out of the map first: a last result of the agent then finds nobody to tell.
    std::unique_ptr<WqeProfile> profile = std::move(wqeProfiles.extract(key).mapped());
    const bool isOffloaded = profile->agent == nullptr;
    if (!isOffloaded && destroyAgent(profile->agent)) {
        profile->observer.reset();
    }
    profile->cache.reset();
    profile.reset();
    // The framework is told to stop watching only once the profile is gone.
    if (isOffloaded) {
        sendRssiOffload(REQUEST_STOP_RSSI_OFFLOAD, key, {});
    }
    VEK_LOGI(" fds is empty, WqeProfile is erased.");
}

bool VekCdeCas::destroyAgent(VekWqeAgent* agent) {
    const bool isDestroyed = mWqe->destroyAgent(agent) == VekWqeInterface::kDestroyed;
    VEK_LOGI("destroying wqeAgent is %s", outcomeText(isDestroyed));
    return isDestroyed;
}

void VekCdeCas::registerForInternetService() {
    VEK_LOGV("%s:%d", __func__, __LINE__);
    if (internetAgent == nullptr && mWqe != nullptr) {
        internetAgent = mWqe->createAgent(kInternetProfile, mTimer, mCom);
    }
    if (internetAgent == nullptr) {
        VEK_LOGE("failed to create internet WQE Agent!");
    }
}

void VekCdeCas::deregisterForInternetService() {
    VEK_LOGV("%s:%d", __func__, __LINE__);
    if (VekWqeAgent* agent = std::exchange(internetAgent, nullptr)) {
        destroyAgent(agent);
    }
}
