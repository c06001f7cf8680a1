#pragma once

#include <utility>

#include "runtime/HalNames.h"
#include "runtime/VekTypes.h"

/// Base of the death recipient that a per-client `Object` owns. While the client lives, the
/// recipient owns the object in turn, so that the death is heard even when the client has let go of
/// the object; the death breaks that cycle. HIDL thread.
template <typename Object>
class ClientDeathRecipient : public hal::hidl_death_recipient {
public:
    /// Without a link there is no cycle, since nothing would ever break it.
    void watch(const android::sp<hal::IBase>& token, Object& object) {
        if (token == nullptr) {
            return;
        }
        mObject = &object;
        if (!token->linkToDeath(this, kCookie)) {
            mObject.clear();
        }
    }

    void serviceDied(uint64_t cookie, const android::wp<hal::IBase>& who) final {
        const android::sp<Object> object = std::move(mObject);
        logDeath(toInt(cookie), who.unsafe_get());
        object->clientDied();
    }

private:
    static constexpr uint64_t kCookie = 0;

    virtual void logDeath(int cookie, const void* who) const = 0;

    android::sp<Object> mObject;
};
