#include <map>
#include <mutex>

#include "hidl/StandIn.h"

using android::sp;
using android::status_t;
using android::hidl::base::V1_0::IBase;

namespace {

struct ServiceManager {
    std::mutex mutex;
    /// By descriptor and instance.
    std::map<std::pair<std::string, std::string>, sp<IBase>> services;
    status_t registrationStatus = android::OK;
};

ServiceManager& serviceManager() {
    static ServiceManager& manager = *new ServiceManager;
    return manager;
}

}  // namespace

status_t android::hardware::addService(std::string_view descriptor, const std::string& instance,
                                       const sp<IBase>& service) {
    ServiceManager& manager = serviceManager();
    const std::lock_guard lock(manager.mutex);
    if (manager.registrationStatus == OK) {
        manager.services[{std::string(descriptor), instance}] = service;
    }
    return manager.registrationStatus;
}

sp<IBase> android::hardware::findService(std::string_view descriptor, const std::string& instance) {
    ServiceManager& manager = serviceManager();
    const std::lock_guard lock(manager.mutex);
    const auto found = manager.services.find({std::string(descriptor), instance});
    return found == manager.services.end() ? nullptr : found->second;
}

void standin::setRegistrationStatus(status_t status) {
    ServiceManager& manager = serviceManager();
    const std::lock_guard lock(manager.mutex);
    manager.registrationStatus = status;
}
