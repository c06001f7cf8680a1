// The slot for the framework's callback. Each operation lets go of the previous callback only
// after it has unlocked, since that may destroy the callback.
#include "packages/VekInternalServer.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"

using android::sp;
using hal::server::IServiceCallback;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

sp<IServiceCallback> VekCom::mServerCb;

void VekCom::setServerCb(const sp<IServiceCallback>& callback) {
    if (callback == nullptr) {
        VEK_LOGE("Error: Invalid server callback");
        return;
    }
    sp<IServiceCallback> previous;
    const std::lock_guard lock(sharedMutex);
    previous = std::exchange(mServerCb, callback);
    if (previous != nullptr) {
        VEK_LOGE("Warning: Server callback has previously registered");
    }
}

void VekCom::clearServerCb(const sp<IServiceCallback>& callback) {
    if (callback == nullptr) {
        VEK_LOGE("%d:%s: Error: Invalid server callback passed", __LINE__, __func__);
        return;
    }
    const std::lock_guard lock(sharedMutex);
    if (mServerCb == nullptr) {
        VEK_LOGE("%d:%s: Warning: No server callback previously registered", __LINE__, __func__);
    } else if (mServerCb != callback) {
        VEK_LOGE("%d:%s: Warning: Server callback mismatch.", __LINE__, __func__);
    } else {
        mServerCb.clear();
    }
}

void VekCom::resetServerCb() {
    sp<IServiceCallback> previous;
    const std::lock_guard lock(sharedMutex);
    previous = std::move(mServerCb);
}

void VekCom::resetServerCb(const android::wp<hal::IBase>& dead) {
    sp<IServiceCallback> previous;
    const std::lock_guard lock(sharedMutex);
    if (android::wp<hal::IBase>(mServerCb) == dead) {
        previous = std::move(mServerCb);
    }
}

sp<IServiceCallback> VekCom::getServerCb() {
    const std::lock_guard lock(sharedMutex);
    return mServerCb;
}
