#include "services/HalUtilBase.h"

using android::sp;
using hal::IBase;

void HalUtilBase::addService(const sp<IBase>& service, const sp<IBase>& token) {
    const std::lock_guard lock(mServicesMutex);
    // Without a token no death is ever reported, but an object that only this map still refers to
    // can never be called again.
    std::erase_if(mServices, [](const auto& entry) {
        return entry.first != nullptr && entry.second == nullptr &&
               entry.first->getStrongCount() == 1;
    });
    mServices.try_emplace(service, token);
}

void HalUtilBase::removeService(const sp<IBase>& service) {
    const std::lock_guard lock(mServicesMutex);
    mServices.erase(service);
}

bool HalUtilBase::isValidService(const sp<IBase>& service) const {
    const std::lock_guard lock(mServicesMutex);
    return mServices.contains(service);
}
