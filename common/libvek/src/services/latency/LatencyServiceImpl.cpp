// The clients' wishes and what they come to.
#include "services/latency/LatencyServiceImpl.h"

#include <algorithm>

#include "modem/VekUmo.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"
#include "services/Listener.h"
#include "services/latency/LatencyFactory.h"
#include "services/latency/LatencyService.h"

namespace vendor::ulv::hardware::data::latency::server {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr LoopSignal::Options kSignalOptions = {.logModule = kLogModule,
                                                .wording = LoopSignal::Wording::TERSE};

// DEFAULT_DATA is left out, as it has no settings of its own and stands for one of these.
constexpr SlotId kSimSlots[] = {SlotId::FIRST, SlotId::SECOND, SlotId::THIRD};

// The strong reference that LatencyFactory::start() expects its caller to hold.
sp<LatencyFactory> gLatencyFactory;

}  // namespace

LatencyServiceImpl::LatencyServiceImpl(VekUmo& umo, VekSrm& srm, VekCom& com)
    : Creatable("createILinkLatencyService"),
      mUmo(umo),
      mSrm(srm),
      mLevelSignal(com, handleUmoSetLevel, this, kSignalOptions),
      mPrioritySignal(com, handleUmoSetPriority, this, kSignalOptions),
      mWdsUpListener(makeListener(this, &LatencyServiceImpl::wdsServiceUpCb)) {
    // The signals, the mutex and the tables are members and so exist before this body runs; an
    // event may arrive as soon as the handler is registered.
    mSrm.regEventCallback(SRM_WWAN_SLOT_STATE_EVENT, srmEventHandler, this);
    init();

    // Last, because clients can call from the moment it is published.
    gLatencyFactory = sp<LatencyFactory>::make(*this);
    gLatencyFactory->start();
}

LatencyServiceImpl::~LatencyServiceImpl() {
    cleanup();
}

void LatencyServiceImpl::init() {
    mUmo.registerServiceUpCb(VekUmo::VEK_UMO_WDS, mWdsUpListener);
}

void LatencyServiceImpl::cleanup() {
    // Both registrations refer to this object, so they must be gone before its members are.
    mUmo.releaseServiceUpCb(VekUmo::VEK_UMO_WDS, mWdsUpListener);
    mSrm.deregEventCallback(SRM_WWAN_SLOT_STATE_EVENT, srmEventHandler);
}

sp<IBase> LatencyServiceImpl::createInstance(const hal::factory::Params& params) {
    // The local sp is the reference connect() asks for, and connecting before the return means the
    // client's first wish already finds its entry.
    const auto service = sp<LatencyService_v2>::make(params.token, *this);
    service->connect();
    return service;
}

void LatencyServiceImpl::registerService(const sp<IBase>& token) {
    // One wish for each slot, and one for WLAN, which has only the default-data entry. They start
    // at L1 without the extension, the lowest values a merge can yield, so a new client raises
    // nothing. setLevelImpl() overwrites these entries and adds none.
    Client client{.wishes = {{SlotId::DEFAULT_DATA, {Radio::WWAN}},
                             {SlotId::FIRST, {Radio::WWAN}},
                             {SlotId::SECOND, {Radio::WWAN}},
                             {SlotId::THIRD, {Radio::WWAN}},
                             {SlotId::DEFAULT_DATA, {Radio::WLAN}}}};
    const std::lock_guard lock(mMutex);
    // A token that is already known keeps its entry, so clients sharing a token do not reset each
    // other's wishes by connecting.
    mClients.try_emplace(token, std::move(client));
}

void LatencyServiceImpl::releaseService(const sp<IBase>& token) {
    const std::lock_guard lock(mMutex);
    mClients.erase(token);
    // Wishes for DEFAULT_DATA need no round of their own, since merge() counts them towards the
    // slot they currently resolve to. Signalling is off because all slots are marked together
    // below.
    for (const SlotId slot : kSimSlots) {
        reconfigLatencyLevels(Radio::WWAN, slot, false);
    }
    reconfigLatencyLevels(Radio::WLAN, SlotId::DEFAULT_DATA, false);
    // Marks every slot, changed or not, so that one signal sends all three settings. The priority
    // below is signalled separately, and only if it changed.
    mSlotsToSend.set();
    sendData(mLevelSignal);
    reconfigWwanPriority();
}

bool LatencyServiceImpl::setLevelImpl(const sp<IBase>& token, Radio radio, SlotId slot,
                                      Level& uplink, Level& downlink,
                                      bool enableConnectionExtension) {
    const std::lock_guard lock(mMutex);
    // An unknown token leaves no wish behind, for instance when a call is still under way after
    // releaseService(). The levels in effect are worked out and returned all the same.
    if (const auto client = mClients.find(token); client != mClients.end()) {
        for (Wish& wish : client->second.wishes) {
            if (wish.slot == slot && wish.config.radio == radio) {
                wish.config = {radio, uplink, downlink, enableConnectionExtension};
            }
        }
    }

    const bool slotUnknown =
        slot == SlotId::DEFAULT_DATA && mDefaultSubscription == kNoSubscription;
    if (slotUnknown) {
        VEK_LOGE("ddsSlotId is invalid value: %d, no SIM detected or no attached to NW",
                 mDefaultSubscription);
    }
    // Without a default subscription the slot has no place in mWwanLevels, as its index would be
    // -1. The wish stays stored with the client, and merge() alone works out the answer without
    // saving or sending it.
    const LatencyConfig effective =
        slotUnknown ? merge(radio, slot) : reconfigLatencyLevels(radio, slot, true);
    uplink = effective.uplink;
    downlink = effective.downlink;
    return true;
}

bool LatencyServiceImpl::setWwanPriorityImpl(const sp<IBase>& token, bool enable) {
    const std::lock_guard lock(mMutex);
    if (const auto client = mClients.find(token); client != mClients.end()) {
        client->second.wantsPriority = enable;
        reconfigWwanPriority();
    }
    return true;
}

SlotId LatencyServiceImpl::slotOf(int subscription) {
    return static_cast<SlotId>(subscription - 1);
}

SlotId LatencyServiceImpl::defaultDataSlot() const {
    // While no subscription is known this is DEFAULT_DATA, which then stands for itself alone.
    return slotOf(mDefaultSubscription);
}

// Takes the highest level in each direction separately, and the extension if anyone wants it. With
// default data on subscription 2, a wish of L3 up and L1 down for DEFAULT_DATA and one of L2 up
// and L4 down for SECOND both resolve to SECOND and give L3 up, L4 down. With no matching wish the
// result is L1 both ways.
LatencyConfig LatencyServiceImpl::merge(Radio radio, SlotId slot) const {
    const auto resolve = [this](SlotId named) {
        return named == SlotId::DEFAULT_DATA ? defaultDataSlot() : named;
    };
    LatencyConfig merged{radio};
    for (const auto& [token, client] : mClients) {
        for (const Wish& wish : client.wishes) {
            if (wish.config.radio == radio && resolve(wish.slot) == resolve(slot)) {
                merged.uplink = std::max(merged.uplink, wish.config.uplink);
                merged.downlink = std::max(merged.downlink, wish.config.downlink);
                merged.enableConnectionExtension |= wish.config.enableConnectionExtension;
            }
        }
    }
    return merged;
}

// Merges again and stores the result. A caller that passes `signal` as false has to mark the slots
// and raise the signal itself.
LatencyConfig LatencyServiceImpl::reconfigLatencyLevels(Radio radio, SlotId slot, bool signal) {
    const LatencyConfig merged = merge(radio, slot);
    if (radio == Radio::WLAN) {
        mWlanLevels = merged;
    } else if (radio == Radio::WWAN) {
        // The caller makes sure that a default subscription is known before it passes DEFAULT_DATA
        // for WWAN, or the index would be -1.
        const int target = toInt(slot == SlotId::DEFAULT_DATA ? defaultDataSlot() : slot);
        // The exchange comes first in the condition so that the new levels are stored even when
        // `signal` is false. Comparing with the old value keeps a repeated wish from reaching the
        // modem again.
        if (std::exchange(mWwanLevels[target], merged) != merged && signal) {
            mSlotsToSend.set(target);
            sendData(mLevelSignal);
        }
    } else {
        VEK_LOGE("Invalid Radio type passed: %d", toInt(radio));
    }
    return merged;
}

void LatencyServiceImpl::reconfigWwanPriority() {
    const bool wanted = std::any_of(mClients.begin(), mClients.end(),
                                    [](const auto& entry) { return entry.second.wantsPriority; });
    // Only a change of the combined wish is sent: if two clients want priority and one gives it
    // up, `wanted` stays true and nothing goes out.
    if (std::exchange(mPriority, wanted) != wanted) {
        sendData(mPrioritySignal);
    }
}

}  // namespace vendor::ulv::hardware::data::latency::server
