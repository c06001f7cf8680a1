#pragma once

#include <string>
#include <vector>

#include "network/VekCommandRecords.h"
#include "network/VekMessageRecords.h"
#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"
#include "sim/device/Inbox.h"

namespace sim {

/// The framework's process: it reports the state of the networks and hears the daemon's requests.
/// A restart of the framework is a new object. Any thread.
///
///     sim::Framework framework;
///     auto wlan = sim::Framework::connectedWlan();
///     wlan.rssi = -80;
///     framework.reportWlan(wlan);
///     const auto request = framework.networkRequests().next();
///
/// When a call returns, the daemon has queued it; its main loop may not have handled it yet.
/// A framework that is dead, or that found no daemon, sends nothing.
class Framework : public ClientProcess {
public:
    using Rat = hal::constants::Rat;
    using Slot = hal::constants::Slot;

    struct NetworkRequest {
        bool bringUp;
        Rat rat;
        Slot slot;

        bool operator==(const NetworkRequest&) const = default;
    };

    struct RssiOffloadRequest {
        bool start;
        hal::server::RssiOffloadMsg offload;

        bool operator==(const RssiOffloadRequest&) const = default;
    };

    struct KeepAliveRequest {
        bool start;
        hal::server::NatKeepAliveRequestMsg keepAlive;

        bool operator==(const KeepAliveRequest&) const = default;
    };

    struct CountryCodeRefresh {};

    struct ImsRegistration {
        Slot slot;
        ImsRegStatusType status;
        Rat rat;

        bool operator==(const ImsRegistration&) const = default;
    };

    /// LATER leaves time to set up reactions to what the registration brings about.
    enum class Registration { AT_ONCE, LATER };

    static constexpr char kTimeStamp[] = "2024-01-02 13:45:07.000";

    /// Obtains the server interface from the factory.
    explicit Framework(Registration registration = Registration::AT_ONCE);
    ~Framework();

    // Typical reports, to send as they are or to alter first.

    /// A validated dual-stack network on "wlan0", in the 5 GHz band.
    static hal::server::WlanInfo connectedWlan();
    /// No access point and no addresses, with the WLAN still switched on.
    static hal::server::WlanInfo disconnectedWlan();
    /// A dual-stack LTE network on "wwan0".
    static hal::server::WwanInfo connectedWwan(Slot slot = Slot::FIRST);
    static hal::server::WwanInfo disconnectedWwan(Slot slot = Slot::FIRST);
    /// A requested network that has come up, with a handle of its own for each RAT and slot.
    static hal::server::RatInfo connectedNetwork(Rat rat, Slot slot);

    // What it sends.

    void registerCallback();
    void deregisterCallback();

    void reportWlan(const hal::server::WlanInfo& wlan, const std::string& timeStamp = kTimeStamp);
    void reportWwan(const hal::server::WwanInfo& wwan, const std::string& timeStamp = kTimeStamp);
    void reportDefaultNetwork(Rat rat);
    void reportWlanConnectivityUp(hal::server::IPFamily family, bool isAndroidValidated);
    void reportSoftAp(VekSoftApState state, VekSoftApState previous = VEK_SOFTAP_DISABLED);
    void reportP2p(hal::constants::NetworkState state);
    void reportImsProfileOverride(bool isSet);
    void reportProfileStatus(const hal::server::ProfileWlanStatus& status);
    void reportKeepAliveResult(hal::server::NatKeepAliveResultCode code, uint32_t subscription);
    void reportRequestResult(
        const hal::server::RatInfo& network,
        hal::constants::NetRequestStatus status = hal::constants::NetRequestStatus::SUCCESS);

    std::vector<std::string> dump();

    // What it has heard.

    Inbox<NetworkRequest>& networkRequests();
    Inbox<RssiOffloadRequest>& rssiOffloadRequests();
    Inbox<KeepAliveRequest>& keepAliveRequests();
    Inbox<CountryCodeRefresh>& countryCodeRefreshes();
    Inbox<ImsRegistration>& imsRegistrations();

    /// Empties all five.
    void forgetWhatItHeard();

    // For calls that no sound framework would make.

    /// Empty when there was no daemon to be found.
    const android::sp<hal::server::IVekService>& service() const { return mService; }
    android::sp<standin::Remote<hal::server::IServiceCallback>> callback() const;

private:
    class Callback;

    const android::sp<Callback> mCallback;
    android::sp<hal::server::IVekService> mService;
};

}  // namespace sim
