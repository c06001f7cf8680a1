#include "clients/WqeProfile.h"

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

}  // namespace

WqeProfile::WqeProfile(ProfileMapKey profileKey)
    : key(std::move(profileKey)), cache(std::make_unique<VekWlanNetworkCache>(key.profileName)) {}

WqeProfile::~WqeProfile() {
    VEK_LOGD("wqeProfile dtor , clear fds.");
    if (observer != nullptr) {
        WqeObserver::abandon(std::move(observer));
    }
}
