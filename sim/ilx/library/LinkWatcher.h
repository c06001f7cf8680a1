#pragma once

#include <map>
#include <mutex>
#include <set>

#include "network/SrmEvent.h"
#include "runtime/LoopSignal.h"
#include "sim/ilx/WlanLinks.h"

class VekSrm;
class VekUmoDsd;

namespace sim {

/// The half of the measurement library that keeps the modem told of the device's WLAN links.
/// Main thread, but for the operations of WlanLinks.
class LinkWatcher final : public WlanLinks {
public:
    void setLink(Role role, std::optional<Link> link) override;
    void unplug() override;

    void attach(VekCom& com, VekSrm& srm);
    /// Reports what has happened so far, and from now on every change.
    void reportTo(VekUmoDsd& dsd);

    /// The station's link as it is now.
    dsd_wlan_available_req_msg_v01 stationStatus() const;

private:
    /// Each has one link at a time.
    enum class Interface { SOFTAP, P2P, STATION };

    struct State {
        Role role;
        std::optional<Link> link;
    };

    static Interface interfaceOf(Role role);
    static void onChanged(int fd, void* data);
    static void onAccessPointAnnounced(SrmEvent event, const void* payload, void* data);

    void reportChanges();
    std::optional<dsd_wlan_available_req_msg_v01> takeChange();

    VekUmoDsd* mDsd = nullptr;

    /// Guards everything below.
    mutable std::mutex mMutex;
    std::map<Interface, State> mStates;
    std::set<Interface> mUnreported;
    std::optional<LoopSignal> mChanged;
};

}  // namespace sim
