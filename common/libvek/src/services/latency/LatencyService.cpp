/*
 * Per-client HIDL objects for both versions of the latency service. A call is checked here against
 * the limits of its version, then handed to the shared LatencyServiceImpl together with the
 * client's token, and answered with the levels the core returns. connect() enters the token in the
 * core and starts watching for its death; clientDied() takes the token out again, and with it the
 * client's wishes.
 */
#include "services/latency/LatencyService.h"

#include "runtime/VekMsg.h"
#include "services/ClientDeathRecipient.h"

namespace vendor::ulv::hardware::data::latency::server {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

// Both versions share the type Level, so only this run-time check keeps a v1.0 client from asking
// for L6.
constexpr Level kHighestLevelV1 = Level::L4;
constexpr Level kHighestLevelV2 = Level::L6;

bool areValid(Level uplink, Level downlink, Level highest) {
    return isBetween(uplink, Level::L1, highest) && isBetween(downlink, Level::L1, highest);
}

}  // namespace

template <typename Service>
class LatencyServiceBase<Service>::LatencyServiceDeathRecipient
    : public ClientDeathRecipient<LatencyServiceBase> {
    void logDeath(int cookie, const void* who) const override {
        VEK_LOGD("LatencyService died. cookie:%d, who: %p", cookie, who);
    }
};

template <typename Service>
LatencyServiceBase<Service>::LatencyServiceBase(sp<IBase> token, LatencyServiceImpl& impl)
    : mToken(std::move(token)),
      mImpl(impl),
      mDeathRecipient(sp<LatencyServiceDeathRecipient>::make()) {}

// Defaulted here rather than in the header, because destroying mDeathRecipient needs the complete
// recipient class, which the header only declares.
template <typename Service>
LatencyServiceBase<Service>::~LatencyServiceBase() = default;

template <typename Service>
void LatencyServiceBase<Service>::connect() {
    VEK_LOGD("New Service %p, sp count = %d", this, this->getStrongCount());
    // Registered before the watch begins: a death handled first would erase nothing, and the entry
    // made afterwards would stay with its wishes.
    mImpl.registerService(mToken);
    mDeathRecipient->watch(mToken, *this);
}

template <typename Service>
void LatencyServiceBase<Service>::clientDied() {
    VEK_LOGD("Service %p is being cleaned up, %d", this, this->getStrongCount());
    mImpl.releaseService(mToken);
}

template <typename Service>
Return<StatusCode> LatencyServiceBase<Service>::prioritizeDefaultDataSubscription(bool enable) {
    VEK_LOGE("%s(): Set Priority: %d", __func__, enable);
    mImpl.setWwanPriorityImpl(mToken, enable);
    return StatusCode::OK;
}

// The template's members are defined in this file alone, so each interface it serves has to be
// instantiated here.
template class LatencyServiceBase<V1_0::ILinkLatencyService>;
template class LatencyServiceBase<hal::latency2::ILinkLatencyService>;

Return<void> LatencyService::setLevel(Radio radio, Level uplink, Level downlink,
                                      const LevelAnswer& answer) {
    VEK_LOGE("%s(): client of latency v1.0, Set Levels: uplink-%d, downlink-%d", __func__,
             toInt(uplink), toInt(downlink));
    if (!areValid(uplink, downlink, kHighestLevelV1)) {
        answer(StatusCode::INVALID_ARGUMENT, uplink, downlink);
        return Void();
    }
    // The core overwrites both levels with the merged ones, so the answer can differ from the
    // request: a client that asks for L2 while another wishes L3 for the same slot is told L3.
    mImpl.setLevelImpl(mToken, radio, SlotId::DEFAULT_DATA, uplink, downlink, false);
    answer(StatusCode::OK, uplink, downlink);
    VEK_LOGE("%s(): client of latency v1.0, Effective levels: uplink: %d, downlink: %d", __func__,
             toInt(uplink), toInt(downlink));
    return Void();
}

Return<void> LatencyService_v2::setLevel(const hal::latency2::Config& config,
                                         const LevelAnswer& answer) {
    // Copies the fields, since `config` is const and the core writes the effective levels back
    // into `uplink` and `downlink`.
    auto [radio, slot, uplink, downlink, extension] = config;
    VEK_LOGE("%s(): SlotId: %d, Set Levels: uplink-%d, downlink-%d, enableConnectionExtension: %d",
             __func__, toInt(slot), toInt(uplink), toInt(downlink), extension);
    // The slot matters as much as the levels, because the core uses its number as an array index.
    if (!areValid(uplink, downlink, kHighestLevelV2) ||
        !isBetween(slot, SlotId::DEFAULT_DATA, SlotId::THIRD)) {
        answer(StatusCode::INVALID_ARGUMENT, uplink, downlink);
        return Void();
    }
    mImpl.setLevelImpl(mToken, radio, slot, uplink, downlink, extension);
    answer(StatusCode::OK, uplink, downlink);
    VEK_LOGE("%s(): SlotId: %d,Effective levels: %d %d", __func__, toInt(slot), toInt(uplink),
             toInt(downlink));
    return Void();
}

}  // namespace vendor::ulv::hardware::data::latency::server
