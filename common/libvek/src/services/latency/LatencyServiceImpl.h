#pragma once

#include <array>
#include <bitset>
#include <map>
#include <mutex>
#include <vector>

#include "factory/Creatable.h"
#include "modem/UmoRecords.h"
#include "network/SrmEvent.h"
#include "packages/LatencyV1.h"
#include "runtime/LoopSignal.h"

class VekSrm;
class VekUmo;

namespace vendor::ulv::hardware::data::latency::server {

using V1_0::Level;
using V1_0::Radio;
using V1_0::SlotId;

/// What a client wishes for one slot, or what the wishes of all clients come to.
struct LatencyConfig {
    Radio radio = Radio::WWAN;
    Level uplink = Level::L1;
    Level downlink = Level::L1;
    bool enableConnectionExtension = false;

    bool operator==(const LatencyConfig&) const = default;
};

/// Merges the latency wishes of all clients into one setting for each SIM slot, and keeps the modem
/// at those settings through moves of default data and modem restarts.
///
/// Built and destroyed on the main thread, and it must outlive its clients. Wishes are merged on
/// the HIDL thread, which only marks what is to be sent; the main loop sends it.
class LatencyServiceImpl : public hal::factory::Creatable {
public:
    /// Also publishes version 1.0 of the service, which does not go through the factory.
    LatencyServiceImpl(VekUmo& umo, VekSrm& srm, VekCom& com);
    ~LatencyServiceImpl() override;

    sp<IBase> createInstance(const hal::factory::Params& params) override;

    /// A client is known by its token, so all that gave none count as one. Wishes are taken only
    /// between these two calls. Any thread.
    void registerService(const sp<IBase>& token);
    void releaseService(const sp<IBase>& token);

    /// Stores a wish, whose slot and levels the caller has checked, and replaces the levels with
    /// those in effect. Always true. Any thread.
    bool setLevelImpl(const sp<IBase>& token, Radio radio, SlotId slot, Level& uplink,
                      Level& downlink, bool enableConnectionExtension);

    /// Default data has priority while any client wishes it. Always true. Any thread.
    bool setWwanPriorityImpl(const sp<IBase>& token, bool enable);

    /// The main loop's callbacks; `data` is the core.
    static void srmEventHandler(SrmEvent event, const void* payload, void* data);
    static void handleUmoSetLevel(int fd, void* data);
    static void handleUmoSetPriority(int fd, void* data);

private:
    /// Subscriptions count from 1, slots from 0.
    static constexpr int kNoSubscription = 0;
    static constexpr int kSlotCount = 3;

    struct Wish {
        SlotId slot;
        LatencyConfig config;
    };

    struct Client {
        std::vector<Wish> wishes;
        bool wantsPriority = false;
    };

    void init();
    /// Withdraws the core from the modem interface and the resource manager.
    void cleanup();

    /// Has the main loop send what `signal` stands for. Should the loop not wake, that stays marked
    /// and goes out with the next signal. Any thread.
    static void sendData(const LoopSignal& signal) { signal.raise(); }
    /// The core behind `data`, or null.
    static LatencyServiceImpl* acknowledge(int fd, void* data);

    void ratInfoCb(int subscription);
    void wdsServiceUpCb();
    void sendLevels();

    // With the mutex held.
    /// Subscriptions count from 1, slots from 0; no subscription is DEFAULT_DATA.
    static SlotId slotOf(int subscription);
    SlotId defaultDataSlot() const;
    LatencyConfig merge(Radio radio, SlotId slot) const;
    LatencyConfig reconfigLatencyLevels(Radio radio, SlotId slot, bool signal);
    void reconfigWwanPriority();
    void moveDefaultData(int from, int to);

    VekUmo& mUmo;
    VekSrm& mSrm;
    const LoopSignal mLevelSignal;
    const LoopSignal mPrioritySignal;
    const UmoServiceCallback mWdsUpListener;

    /// Guards everything below. It is never held across an exchange with the modem.
    std::mutex mMutex;
    int mDefaultSubscription = kNoSubscription;
    /// The last subscription that carried default data, kept through a spell without any, since
    /// the modem still holds its settings.
    int mLastSubscription = kNoSubscription;
    /// Never sent anywhere: the modem has no say in WLAN.
    LatencyConfig mWlanLevels{.radio = Radio::WLAN};
    std::array<LatencyConfig, kSlotCount> mWwanLevels{};
    std::bitset<kSlotCount> mSlotsToSend;
    bool mPriority = false;
    std::map<sp<IBase>, Client> mClients;
};

}  // namespace vendor::ulv::hardware::data::latency::server
