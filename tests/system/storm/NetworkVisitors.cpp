// The two ends of the main road: the framework and the clients of the internal API.
#include "sim/clients/ApiClient.h"
#include "sim/framework/Framework.h"
#include "system/storm/Visitors.h"

namespace storm {
namespace {

using namespace hal::server;
using sim::Framework;

/// Longer than any text that the daemon keeps.
const std::string kEndlessText(300, 'x');

// Gives the first value after the enumeration, provided that `last` really is its last. Since
// between() includes both ends, using this as the upper bound mixes in one value that does not
// exist: a slot can come out as THIRD + 1.
template <typename Enum>
Enum pastTheEnd(Enum last) {
    return static_cast<Enum>(toInt(last) + 1);
}

NetworkState anyState(Dice& dice) {
    return dice.between(NetworkState::CONNECTING, pastTheEnd(NetworkState::UNKNOWN));
}

Slot anySlot(Dice& dice) {
    return dice.between(Slot::UNSPECIFIED, pastTheEnd(Slot::THIRD));
}

NetRequestInfo anyNetwork(Dice& dice) {
    return {dice.between(Rat::WWAN, pastTheEnd(Rat::DEDICATED_6)), anySlot(dice)};
}

std::string anyProfile(Dice& dice) {
    // The empty and the endless text are as likely as the two ordinary names.
    return dice.oneOf<std::string>({"voice", "video", "", kEndlessText});
}

WlanInfo anyWlan(Dice& dice) {
    WlanInfo wlan = dice.oneIn(4) ? Framework::disconnectedWlan() : Framework::connectedWlan();
    // The weights add up to 17, and 4 in 17 leave the report as it was. The other moves spoil one
    // aspect each, so that the rest stays plausible and is not turned down for some other reason.
    dice.play({
        {4, [] {}},
        {4, [&] { wlan.rssi = dice.between(-95, -30); }},
        {3, [&] { wlan.state = anyState(dice); }},
        {1,
         [&] {
             wlan.ipAddr = dice.oneOf<std::string>({"192.0.2.11", "", kEndlessText});
         }},
        {1, [&] { wlan.ssid = wlan.bssid = wlan.countryCode = kEndlessText; }},
        {1,
         [&] {
             // Another interface, none, and a name that would lead out of its directory if it were
             // made part of a path.
             wlan.iface = wlan.ifaceV6 = dice.oneOf({"wlan1", "", "../wlan0"});
         }},
        {1, [&] { wlan.dnsAddresses.assign(dice.below(8), "192.0.2.53"); }},
        {1, [&] { wlan.freqBand = FreqBand::BAND_2_4GHZ; }},
        {1, [&] { wlan.wifiSwitchState = WifiSwitchState::DISABLED; }},
    });
    return wlan;
}

WwanInfo anyWwan(Dice& dice) {
    // Drawn once for either kind of report, and possibly a slot that does not exist.
    const Slot slot = anySlot(dice);
    WwanInfo wwan =
        dice.oneIn(4) ? Framework::disconnectedWwan(slot) : Framework::connectedWwan(slot);
    // No move here leaves the report alone, but 4 in 9 merely change the signal strength.
    dice.play({
        {4, [&] { wwan.rssi = dice.between(-120, -60); }},
        {2, [&] { wwan.subRat = dice.between(SubRat::UNKNOWN, pastTheEnd(SubRat::NR)); }},
        {2, [&] { wwan.state = anyState(dice); }},
        {1, [&] { wwan.iface = wwan.ipAddrV6 = wwan.mccMnc = kEndlessText; }},
    });
    return wwan;
}

class FrameworkVisitor : public Visitor {
public:
    using Visitor::Visitor;

    sim::ClientProcess& process() override { return mFramework; }

private:
    const char* name() const override { return "a framework"; }

    void listen() override {
        // Answered from within the callback, before react() may kill the process. A retired
        // framework still answers, because retiring only holds back react(); once the storm is
        // over, nobody does.
        hear(mFramework.networkRequests(), [this](const Framework::NetworkRequest& request) {
            if (request.bringUp && mStorm.isRaging()) {
                reportOn({request.rat, request.slot});
            }
        });
        hear(mFramework.keepAliveRequests(), [this](const Framework::KeepAliveRequest& request) {
            if (request.start && mStorm.isRaging()) {
                reportOnKeepAlive(request.keepAlive.subscription);
            }
        });
        hearNews(mFramework.rssiOffloadRequests());
        hearNews(mFramework.countryCodeRefreshes());
        hearNews(mFramework.imsRegistrations());
        mStorm.count(FRAMEWORK_START);
        // Comes last, so that the inboxes are already being listened to when the daemon first
        // calls back.
        mFramework.registerCallback();
    }

    void act() override {
        mStorm.count(FRAMEWORK_CALL);
        Framework& to = mFramework;
        Dice& dice = mDice;
        // WLAN is listed twice and so is the default network in two draws out of five.
        const Rat rat = dice.oneOf({Rat::WLAN, Rat::WLAN, Rat::WWAN, Rat::NONE, Rat::P2P});
        // The weights add up to 34: WLAN reports make up 12 of them and WWAN reports 8.
        // Registration changes come once in 34, and two thirds of those register again, often on
        // top of a registration that still stands.
        dice.play({
            {12, [&] { to.reportWlan(anyWlan(dice)); }},
            {8, [&] { to.reportWwan(anyWwan(dice)); }},
            {4, [&] { to.reportDefaultNetwork(rat); }},
            {2, [&] { reportOn(anyNetwork(dice)); }},
            {1, [&] { reportOnKeepAlive(dice.between(0U, kSimCount)); }},
            {1, [&] { to.reportWlanConnectivityUp(IPFamily::V4_V6, dice.flip()); }},
            {1, [&] { to.reportSoftAp(dice.between(VEK_SOFTAP_DISABLING, VEK_SOFTAP_FAILED)); }},
            {1, [&] { to.reportP2p(anyState(dice)); }},
            {1, [&] { to.reportImsProfileOverride(dice.flip()); }},
            {1,
             [&] {
                 to.reportProfileStatus({anyProfile(dice), anyState(dice)});
             }},
            {1, [&] { to.dump(); }},
            {1, [&] { dice.oneIn(3) ? to.deregisterCallback() : to.registerCallback(); }},
        });
    }

    void reportOn(const NetRequestInfo& network) {
        RatInfo info = Framework::connectedNetwork(network.rat, network.slot);
        // State and status are drawn apart, so they may contradict each other, such as a failure
        // that reports a connected network. In 9 cases out of 16 neither is tampered with.
        if (mDice.oneIn(4)) {
            info.state = anyState(mDice);
        }
        mFramework.reportRequestResult(
            info, mDice.oneIn(4) ? NetRequestStatus::FAILURE : NetRequestStatus::SUCCESS);
    }

    void reportOnKeepAlive(uint32_t subscription) {
        using Code = NatKeepAliveResultCode;
        mFramework.reportKeepAliveResult(mDice.oneOf({Code::SUCCESS, Code::HARDWARE_ERROR}),
                                         subscription);
    }

    // Registration is left to listen(), which needs the shared pointer that does not exist yet
    // during construction.
    Framework mFramework{Framework::Registration::LATER};
};

/// What it is owed is one replay of the default network for each time that it begins to watch.
class ApiVisitor : public Visitor {
public:
    /// There are so few cookies that clients often pick the same one.
    ApiVisitor(Storm& storm, uint64_t seed) : Visitor(storm, seed), mClient(mDice.below(16)) {}

    sim::ClientProcess& process() override { return mClient; }

private:
    const char* name() const override { return "an API client"; }

    void listen() override {
        // Only a config that is not marked as a change counts as a replay; changes are news that
        // nobody is owed. The bare `this` is good here because hear() holds the visitor while it
        // runs the note.
        const auto noteReplay = [this](const auto& config) {
            if (!config.netCfg.isChange) {
                noteAnswer(QUERY);
            }
        };
        // The replay may come through either inbox, so both feed the same account.
        hear(mClient.wwanConfigs(), noteReplay);
        hear(mClient.wlanConfigs(), noteReplay);
        hearNews(mClient.requestResults());
    }

    void act() override {
        mStorm.count(API_CALL);
        // Always reports acceptance, so the booking made by request() is never taken back, and
        // each call must bring one replay even if the client was already watching. The command
        // account stays at zero on both sides.
        const auto watch = [this] {
            mClient.watchNetConfig();
            return true;
        };
        // The weights add up to 15. Watching is three times as likely as unwatching, so repeated
        // watches are common.
        mDice.play({
            {3, [&] { request(QUERY, watch); }},
            {1, [&] { mClient.unwatchNetConfig(); }},
            {2, [&] { mClient.watchProfile(anyProfile(mDice)); }},
            {1, [&] { mClient.unwatchProfile(anyProfile(mDice)); }},
            {3, [&] { mClient.requestNetwork(anyNetwork(mDice)); }},
            {3, [&] { mClient.releaseNetwork(anyNetwork(mDice)); }},
            {2, [&] { mClient.queryNetwork(anyNetwork(mDice)); }},
        });
    }

    sim::ApiClient mClient;
};

}  // namespace

std::shared_ptr<Visitor> makeFramework(Storm& storm, uint64_t seed) {
    // It has to be owned by a shared pointer before arrive() is called, as hear() takes a weak
    // pointer to it; without an owner that pointer would be empty and the messages would go
    // unheard.
    return std::make_shared<FrameworkVisitor>(storm, seed);
}

std::shared_ptr<Visitor> makeApiClient(Storm& storm, uint64_t seed) {
    return std::make_shared<ApiVisitor>(storm, seed);
}

}  // namespace storm
