/*
 * Turns changes of the WLAN links into availability reports to the modem. setLink() stores the new
 * state, marks its interface as unreported and raises a signal; on the main loop reportChanges()
 * then takes the marks one by one and sends a report for each. Marks made before attach() and
 * reportTo() simply wait, and reportTo() sends them. The mutex covers the states and marks but is
 * not held while a report is sent.
 */
#include "sim/ilx/library/LinkWatcher.h"

#include <algorithm>

#include "modem/VekUmoDsd.h"
#include "network/VekSrm.h"

namespace sim {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

constexpr uint8_t kBssid[kDsdBssidSize] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
constexpr uint8_t kStationAddress[kDsdIpv4AddressSize] = {192, 0, 2, 10};

dsd_wlan_available_req_msg_v01 describe(WlanLinks::Role role,
                                        const std::optional<WlanLinks::Link>& link) {
    dsd_wlan_available_req_msg_v01 status{};
    status.wifi_assoc_type_valid = kUmoTrue;
    status.wifi_assoc_type = role;
    status.connection_status_valid = kUmoTrue;
    // Without a link the record stays zero beyond the role and its flags, and no frequency is
    // asked for.
    if (!link) {
        return status;
    }
    status.connection_status = DSD_WIFI_CONNECTED;
    std::ranges::copy(kBssid, status.bssid);
    status.ssid_valid = kUmoTrue;
    // The name is cut to the size of the field and gets no terminator of its own; a shorter one is
    // followed by the zeros already there.
    link->ssid.copy(status.ssid, sizeof status.ssid);
    status.frequency_valid = kUmoTrue;
    // Both callers hold mMutex here, so the function must not call back into this object. In
    // return, unplug() waits for a running call, and none follows it.
    status.frequency_mhz = static_cast<uint16_t>(link->frequency());
    if (role == DSD_ASSOC_STATION) {
        status.connection_status = DSD_WIFI_CONNECTED_TO_INTERNET;
        status.is_default_route = kUmoTrue;
        status.ipv4_valid = kUmoTrue;
        std::ranges::copy(kStationAddress, status.ipv4);
    }
    return status;
}

}  // namespace

LinkWatcher::Interface LinkWatcher::interfaceOf(Role role) {
    if (role == DSD_ASSOC_STATION) {
        return Interface::STATION;
    }
    // Group owner and client share one entry, so whichever role is set last replaces the other.
    return role == DSD_ASSOC_SOFTAP ? Interface::SOFTAP : Interface::P2P;
}

void LinkWatcher::setLink(Role role, std::optional<Link> link) {
    const std::lock_guard lock(mMutex);
    // The entry stays when the link is gone, because the report of the disconnection still needs
    // its role.
    mStates.insert_or_assign(interfaceOf(role), State{role, std::move(link)});
    // Changes that come before the loop runs merge: a connect followed at once by a disconnect
    // gives one report, of the disconnected state.
    mUnreported.insert(interfaceOf(role));
    if (mChanged) {
        mChanged->raise();
    }
}

void LinkWatcher::unplug() {
    const std::lock_guard lock(mMutex);
    // Both go together, since takeChange() expects a state for each mark and at() would throw
    // without one.
    mStates.clear();
    mUnreported.clear();
}

void LinkWatcher::attach(VekCom& com, VekSrm& srm) {
    srm.regEventCallback(SRM_WIFI_AP_INFO_EVENT, onAccessPointAnnounced, this);
    srm.regEventCallback(SRM_WIFI_P2P_INFO_EVENT, onAccessPointAnnounced, this);
    const std::lock_guard lock(mMutex);
    mChanged.emplace(com, onChanged, this, LoopSignal::Options{.logModule = kLogModule});
}

void LinkWatcher::reportTo(VekUmoDsd& dsd) {
    mDsd = &dsd;
    reportChanges();
}

dsd_wlan_available_req_msg_v01 LinkWatcher::stationStatus() const {
    const std::lock_guard lock(mMutex);
    const auto station = mStates.find(Interface::STATION);
    return describe(DSD_ASSOC_STATION,
                    station != mStates.end() ? station->second.link : std::nullopt);
}

void LinkWatcher::onChanged(int fd, void* data) {
    // Acknowledged before the marks are taken, so that a change arriving meanwhile raises the
    // signal again instead of being lost.
    LoopSignal::acknowledge(fd, kLogModule);
    static_cast<LinkWatcher*>(data)->reportChanges();
}

void LinkWatcher::onAccessPointAnnounced(SrmEvent event, const void* /*payload*/, void* data) {
    auto* self = static_cast<LinkWatcher*>(data);
    const Interface interface =
        event == SRM_WIFI_AP_INFO_EVENT ? Interface::SOFTAP : Interface::P2P;
    {
        const std::lock_guard lock(self->mMutex);
        // An interface that was never set, or was unplugged, has nothing to report. One that was
        // stopped has, and is reported as disconnected again.
        if (self->mStates.contains(interface)) {
            self->mUnreported.insert(interface);
        }
    }
    self->reportChanges();
}

void LinkWatcher::reportChanges() {
    if (mDsd == nullptr) {
        return;
    }
    while (const std::optional<dsd_wlan_available_req_msg_v01> status = takeChange()) {
        mDsd->sendWifiAvailableStatus(*status);
    }
}

std::optional<dsd_wlan_available_req_msg_v01> LinkWatcher::takeChange() {
    const std::lock_guard lock(mMutex);
    if (mUnreported.empty()) {
        return std::nullopt;
    }
    // The mark is removed before the report is sent, so a change during sending marks the
    // interface anew. Marks leave in the order of the enum: SOFTAP, P2P, STATION.
    const State& state = mStates.at(mUnreported.extract(mUnreported.begin()).value());
    return describe(state.role, state.link);
}

}  // namespace sim
