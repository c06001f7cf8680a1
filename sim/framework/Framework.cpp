/*
 * Plays the framework's side of the connection to the daemon. Reports go out through send(), which
 * wraps loose arguments in the HIDL records where needed and does nothing once the process is dead
 * or if no service was found. Requests from the daemon come in through one callback object, which
 * sorts them into an inbox for each kind. That callback is created first, handed to the factory to
 * obtain the service, and then registered with the service, at once or later.
 */
#include "sim/framework/Framework.h"

using namespace hal::server;
using hal::Return;

namespace sim {

/// Holds the inboxes itself, because the daemon may be in the middle of a call when the Framework
/// is destroyed.
class Framework::Callback : public standin::Remote<IServiceCallback> {
public:
    using Remote::Remote;

    // Keeps only the RAT and the slot of `network`, beside the direction of the request.
    Return<void> requestNetwork(bool bringUp, const NetRequestInfo& network) override {
        return deliver([&] { networkRequests.put({bringUp, network.rat, network.slot}); });
    }

    Return<void> requestRssiOffload(bool start, const RssiOffloadMsg& offload) override {
        return deliver([&] { rssiOffloadRequests.put({start, offload}); });
    }

    Return<void> requestNatKeepAlive(bool start, const NatKeepAliveRequestMsg& keepAlive) override {
        return deliver([&] { keepAliveRequests.put({start, keepAlive}); });
    }

    // The entry carries no data, so the number of entries is the number of requests heard.
    Return<void> requestCountryCodeRefresh() override {
        return deliver([&] { countryCodeRefreshes.put({}); });
    }

    // The status arrives wrapped in a record and is cast without a range check, so a value outside
    // the enum is stored as it came.
    Return<void> notifyImsRegistrationStatusChanged(Slot slot, const ImsRegistrationStatus& status,
                                                    Rat rat) override {
        return deliver([&] {
            imsRegistrations.put({slot, static_cast<ImsRegStatusType>(status.status), rat});
        });
    }

    Inbox<NetworkRequest> networkRequests;
    Inbox<RssiOffloadRequest> rssiOffloadRequests;
    Inbox<KeepAliveRequest> keepAliveRequests;
    Inbox<CountryCodeRefresh> countryCodeRefreshes;
    Inbox<ImsRegistration> imsRegistrations;
};

// mCallback has to be declared before mService, since obtaining the service already passes it on.
// With Registration::LATER the caller can set reactions on the inboxes before calling
// registerCallback().
Framework::Framework(Registration registration)
    : mCallback(make<Callback>()),
      mService(obtain<IVekService>(&IFactory::createVekIService, mCallback)) {
    if (registration == Registration::AT_ONCE) {
        registerCallback();
    }
}

Framework::~Framework() {
    // The base class would do this too, but only after mService and mCallback had been released.
    die();
    // The server object holds the death recipient, so it must last until the death is delivered.
    if (mService != nullptr) {
        // Releasing the service as a call puts it behind the death, which the daemon hears of
        // before any later call. It uses call() because send() does nothing for a dead process.
        call([this] { mService.clear(); });
    }
}

void Framework::registerCallback() {
    send(mService, &IVekService::regServiceCallback, mCallback);
}

void Framework::deregisterCallback() {
    send(mService, &IVekService::deRegServiceCallback, mCallback);
}

void Framework::reportWlan(const WlanInfo& wlan, const std::string& timeStamp) {
    send(mService, &IVekService::sendWifiStatus, wlan, timeStamp);
}

void Framework::reportWwan(const WwanInfo& wwan, const std::string& timeStamp) {
    send(mService, &IVekService::sendWwanStatus, wwan, timeStamp);
}

void Framework::reportDefaultNetwork(Rat rat) {
    send(mService, &IVekService::sendDefaultNwMsg, DefaultNetwork{rat});
}

void Framework::reportWlanConnectivityUp(IPFamily family, bool isAndroidValidated) {
    send(mService, &IVekService::notifyWlanConnectivityUp,
         WlanConnectionInfo{family, isAndroidValidated});
}

void Framework::reportSoftAp(VekSoftApState state, VekSoftApState previous) {
    send(mService, &IVekService::sendWifiApInfo, WifiApInfo{state, previous});
}

// The record holds a plain number, so the state travels as its numeric value.
void Framework::reportP2p(NetworkState state) {
    send(mService, &IVekService::sendWifiP2pInfo, WifiP2pInfo{static_cast<uint32_t>(state)});
}

void Framework::reportImsProfileOverride(bool isSet) {
    send(mService, &IVekService::notifyIMSProfileOverrideSetting, ProfileOverride{isSet});
}

void Framework::reportProfileStatus(const ProfileWlanStatus& status) {
    send(mService, &IVekService::sendWlanStatusforProfile, status);
}

void Framework::reportKeepAliveResult(NatKeepAliveResultCode code, uint32_t subscription) {
    send(mService, &IVekService::sendNatKaResult, NatKeepAliveResult{code, subscription});
}

void Framework::reportRequestResult(const RatInfo& network, NetRequestStatus status) {
    send(mService, &IVekService::sendNetRequestResult, network, status);
}

std::vector<std::string> Framework::dump() {
    std::vector<std::string> lines;
    // The lambda fills `lines` through a reference, which works because send() returns only after
    // the call has run. If nothing is sent, `lines` stays empty and so does the result.
    send(mService, &IVekService::provideDump, std::vector<std::string>(),
         [&](const DumpableResult& answer) { lines = answer.lines; });
    return lines;
}

// Like the other inboxes, this one lives in the callback object, so the reference is good only as
// long as something holds that object.
Inbox<Framework::NetworkRequest>& Framework::networkRequests() {
    return mCallback->networkRequests;
}

Inbox<Framework::RssiOffloadRequest>& Framework::rssiOffloadRequests() {
    return mCallback->rssiOffloadRequests;
}

Inbox<Framework::KeepAliveRequest>& Framework::keepAliveRequests() {
    return mCallback->keepAliveRequests;
}

Inbox<Framework::CountryCodeRefresh>& Framework::countryCodeRefreshes() {
    return mCallback->countryCodeRefreshes;
}

Inbox<Framework::ImsRegistration>& Framework::imsRegistrations() {
    return mCallback->imsRegistrations;
}

// The inboxes are emptied one after another, not in one step: a network request that arrives while
// the second is being emptied stays. Reactions set with react() stay in place as well.
void Framework::forgetWhatItHeard() {
    networkRequests().takeAll();
    rssiOffloadRequests().takeAll();
    keepAliveRequests().takeAll();
    countryCodeRefreshes().takeAll();
    imsRegistrations().takeAll();
}

// The caller shares ownership, so the callback and its inboxes can outlast this object.
android::sp<standin::Remote<IServiceCallback>> Framework::callback() const {
    return mCallback;
}

}  // namespace sim
