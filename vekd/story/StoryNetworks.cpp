// The chapters in which the framework reports networks and clients are told.
#include "runtime/VekUtils.h"
#include "vekd/story/Story.h"

namespace story {
namespace {

using hal::constants::Rat;
using hal::constants::Slot;

// The address is read only for a connected network, so a leftover one is never shown. The default
// flag is tested separately, which makes "not connected, the default network" a possible result.
std::string describe(const hal::api::NetCfgInfo& network) {
    const std::string state =
        network.isConnected ? "connected as " + network.ipV4Addr : "not connected";
    return state + (network.isDefault ? ", the default network" : "");
}

}  // namespace

void Story::connectCellular() {
    const hal::server::WwanInfo wwan = sim::Framework::connectedWwan();
    mFramework.reportWwan(wwan);
    mTimeline.sent("framework", "cellular is connected on %s, SIM %d", wwan.iface.c_str(),
                   toInt(wwan.slot));

    // This overload of require unwraps the optional that next() returns, and an empty one ends the
    // run, so told holds a message from here on.
    const auto told =
        mTimeline.require(mStatusBar.wwanConfigs().next(), "nobody heard of cellular");
    mTimeline.require(told.netCfg.isConnected, "cellular was announced as not connected");
    tellOfCellular(told.netCfg);
}

void Story::connectWlan() {
    const hal::server::WlanInfo wlan = sim::Framework::connectedWlan();
    mFramework.reportWlan(wlan);
    mTimeline.sent("framework", "WLAN \"%s\" is connected on %s", wlan.ssid.c_str(),
                   wlan.iface.c_str());
    // The report may return before the daemon has attached, so the story waits for at least one
    // monitor instead of checking once.
    mTimeline.await([&] { return mDevice.supplicant.monitorCount() > 0; },
                    "the daemon did not attach to the supplicant");
    mTimeline.heard("supplicant", "attaches as a monitor");
    // Takes the announcement that the connection caused. Left unread, it would be what the second
    // call picks up, and the change of default network would go unchecked.
    tellOfWlan();

    mFramework.reportDefaultNetwork(Rat::WLAN);
    mTimeline.sent("framework", "WLAN is the default network");
    tellOfWlan();
}

void Story::requestNetworkAndDie() {
    const sim::ApiClient::Network wanted = {Rat::DEDICATED_1, Slot::FIRST};
    sim::ApiClient client;
    client.requestNetwork(wanted);
    mTimeline.sent("MMS client", "requests network %d of SIM %d", toInt(wanted.rat),
                   toInt(wanted.slot));
    // The bring-up has to be taken from the queue here. Otherwise the call with false at the end
    // would meet it first and end the run.
    tellOfNetworkRequest(true);

    const auto network = sim::Framework::connectedNetwork(wanted.rat, wanted.slot);
    mFramework.reportRequestResult(network);
    mTimeline.sent("framework", "the network is up on %s", network.iface.c_str());
    const auto told = mTimeline.require(client.requestResults().next(), "the client got no result");
    mTimeline.heard("MMS client", "its network is %s", describe(told).c_str());

    // The client never releases its network. The tear-down request that is checked next has to
    // follow from its death alone.
    client.die();
    mTimeline.did("MMS client", "dies");
    tellOfNetworkRequest(false);
}

// Expects connectWlan to have read its announcements: one left in the queue would be taken for the
// loss and fail the check for "not connected".
void Story::loseWlan() {
    mMainLoop.visit([&] { mVek.getSrm().startMonitorBssid(); });
    mTimeline.did("host", "has the daemon monitor the access point");

    // Nothing is reported through mFramework between this and the next read, so the news of the
    // loss can't stem from a framework report.
    mDevice.supplicant.loseLink();
    mTimeline.sent("supplicant", "the access point is out of reach");
    const auto told = mTimeline.require(mStatusBar.wlanConfigs().next(), "the loss went unnoticed");
    mTimeline.require(!told.netCfg.isConnected, "the lost WLAN was announced as connected");
    mTimeline.heard(
        "status bar", "WLAN is %s, before the framework has said so",
        VekUtils::getVekNwStateStr(static_cast<vek_network_state_enum_type>(told.state)));

    // Only now does the framework speak. The announcement is printed through describe, whichever
    // state it carries.
    mFramework.reportDefaultNetwork(Rat::WWAN);
    mTimeline.sent("framework", "cellular is the default network");
    tellOfCellular(
        mTimeline.require(mStatusBar.wwanConfigs().next(), "nobody heard of the new default")
            .netCfg);
}

void Story::tellOfCellular(const hal::api::NetCfgInfo& network) {
    mTimeline.heard("status bar", "cellular is %s", describe(network).c_str());
}

// Takes one announcement per call and insists that it says connected, so a caller pairs each call
// with one report that leaves the WLAN up.
void Story::tellOfWlan() {
    const auto told =
        mTimeline.require(mStatusBar.wlanConfigs().next(), "nobody heard of the WLAN");
    mTimeline.require(told.netCfg.isConnected, "the WLAN was announced as not connected");
    mTimeline.heard("status bar", "WLAN \"%s\" is %s", told.ssid.c_str(),
                    describe(told.netCfg).c_str());
}

// Takes one request and compares its direction with the expected one before printing. The network
// and SIM come from what the framework received, not from what the client asked.
void Story::tellOfNetworkRequest(bool bringUp) {
    const auto request = mTimeline.require(mFramework.networkRequests().next(),
                                           "the framework heard nothing of the requested network");
    mTimeline.require(request.bringUp == bringUp, "the framework was asked for the opposite");
    mTimeline.heard("framework", "%s network %d of SIM %d", bringUp ? "bring up" : "tear down",
                    toInt(request.rat), toInt(request.slot));
}

}  // namespace story
