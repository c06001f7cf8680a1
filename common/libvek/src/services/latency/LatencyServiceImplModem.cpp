// The main loop's side: following default data and the modem, and sending the settings.
#include "modem/VekUmo.h"
#include "runtime/VekMsg.h"
#include "services/latency/LatencyServiceImpl.h"

namespace vendor::ulv::hardware::data::latency::server {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

/// What a subscription is at when the modem has just started or has been told to reset it.
constexpr LatencyConfig kModemDefault;

}  // namespace

void LatencyServiceImpl::srmEventHandler(SrmEvent event, const void* payload, void* data) {
    VEK_LOGI("%s(): Received SRM event %d", __func__, event);
    if (payload == nullptr || data == nullptr) {
        VEK_LOGE("NULL parameters");
        return;
    }
    if (event != SRM_WWAN_SLOT_STATE_EVENT) {
        return;
    }
    const auto& wwan = *static_cast<const VekSrmWwanStateEventData*>(payload);
    if (wwan.state == state_connected) {
        static_cast<LatencyServiceImpl*>(data)->ratInfoCb(wwan.slot);
    }
}

void LatencyServiceImpl::ratInfoCb(int subscription) {
    std::unique_lock lock(mMutex);
    const int old = mDefaultSubscription;
    VEK_LOGE("ratInfoCb called for slotId %d and old SlotId is %d", subscription, old);
    if (!isBetween(subscription, kNoSubscription, kSlotCount)) {
        VEK_LOGE("Ignoring invalid default data subscription %d", subscription);
        return;
    }
    if (subscription == kNoSubscription) {
        mDefaultSubscription = subscription;
        return;
    }
    // A spell without default data ends as a move from where it was before, whose settings the
    // modem still holds; the very first subscription holds none yet.
    const int from = std::exchange(mLastSubscription, subscription);
    if (from == subscription || from == kNoSubscription) {
        mDefaultSubscription = subscription;
        return;
    }
    moveDefaultData(from, subscription);
    lock.unlock();

    // The signals are served by this very thread, so the reset is the first to reach the modem.
    mUmo.resetDataLowLatencyLevelAndPriorityData(from, toInt(kModemDefault.uplink),
                                                 toInt(kModemDefault.downlink), false, false);
    sendData(mLevelSignal);
    sendData(mPrioritySignal);
}

void LatencyServiceImpl::moveDefaultData(int from, int to) {
    const SlotId oldSlot = slotOf(from);
    const LatencyConfig& current = mWwanLevels[toInt(oldSlot)];
    VEK_LOGE("current levels: %d %d, enableConnectionExtension, %d, priority: %d",
             toInt(current.uplink), toInt(current.downlink), current.enableConnectionExtension,
             mPriority);

    mDefaultSubscription = to;
    reconfigLatencyLevels(Radio::WWAN, defaultDataSlot(), false);
    mSlotsToSend.set(toInt(defaultDataSlot()));

    // The reset also takes away what was wished for the old slot by its number.
    mSlotsToSend.set(toInt(oldSlot),
                     reconfigLatencyLevels(Radio::WWAN, oldSlot, false) != kModemDefault);
}

void LatencyServiceImpl::wdsServiceUpCb() {
    VEK_LOGD("%d: %s", __LINE__, __func__);
    const std::lock_guard lock(mMutex);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (mWwanLevels[slot] != kModemDefault) {
            mSlotsToSend.set(slot);
        }
    }
    sendData(mLevelSignal);
    sendData(mPrioritySignal);
}

LatencyServiceImpl* LatencyServiceImpl::acknowledge(int fd, void* data) {
    LoopSignal::acknowledge(fd, kLogModule);
    if (data == nullptr) {
        VEK_LOGE("serviceImpl is null");
    }
    return static_cast<LatencyServiceImpl*>(data);
}

void LatencyServiceImpl::handleUmoSetLevel(int fd, void* data) {
    VEK_LOGD("%d: %s", __LINE__, __func__);
    if (LatencyServiceImpl* self = acknowledge(fd, data)) {
        self->sendLevels();
    }
}

void LatencyServiceImpl::sendLevels() {
    std::unique_lock lock(mMutex);
    const auto slots = std::exchange(mSlotsToSend, {});
    const auto levels = mWwanLevels;
    lock.unlock();

    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slots.test(slot)) {
            const LatencyConfig& config = levels[slot];
            mUmo.setDataLowLatencyLevel(slot + 1, toInt(config.uplink), toInt(config.downlink),
                                        config.enableConnectionExtension);
        }
    }
}

void LatencyServiceImpl::handleUmoSetPriority(int fd, void* data) {
    if (LatencyServiceImpl* self = acknowledge(fd, data)) {
        std::unique_lock lock(self->mMutex);
        const bool priority = self->mPriority;
        lock.unlock();
        self->mUmo.setDataLowLatencyPriorityData(priority);
    }
}

}  // namespace vendor::ulv::hardware::data::latency::server
