#include "runtime/VekMsg.h"
#include "services/dds/SubManagerImpl.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

void SubManagerImpl::AppPreferences::addAppNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!apps.try_emplace(name).second) {
            VEK_LOGD("addAppNames: appName %s has already been added", name.c_str());
        }
    }
}

std::vector<std::string> SubManagerImpl::AppPreferences::getAppNames() const {
    std::vector<std::string> names;
    names.reserve(apps.size());
    for (const auto& [name, app] : apps) {
        names.push_back(name);
    }
    return names;
}

void SubManagerImpl::AppPreferences::copyFrom(const AppPreferences& other) {
    apps = other.apps;
    fragmentCount = 0;
    acked.clear();
}

void SubManagerImpl::AppPreferences::ackPreference(const std::string& name) {
    if (apps.contains(name)) {
        acked.insert(name);
    } else {
        VEK_LOGD("ackPreference: unknown appName %s try to be acked", name.c_str());
    }
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
