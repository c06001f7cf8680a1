// The addresses and the operator are those set aside for documentation and tests.
#include "sim/framework/Framework.h"

using namespace hal::server;

namespace sim {
namespace {

constexpr uint64_t kWlanHandle = 101;
constexpr int32_t kWlanRssi = -55;

constexpr uint64_t kWwanHandle = 100;
constexpr int32_t kWwanRssi = -85;

// Handles of requested networks are computed, so a test can predict them: with a Rat of value 2
// and a Slot of value 1, connectedNetwork() gives 1000 + 10 * 2 + 1 = 1021. Two pairs share no
// handle as long as slot values stay below kHandlesPerRat.
constexpr uint64_t kFirstRequestedHandle = 1000;
constexpr uint64_t kHandlesPerRat = 10;

}  // namespace

WlanInfo Framework::disconnectedWlan() {
    WlanInfo wlan;
    wlan.state = NetworkState::DISCONNECTED;
    // Disconnected is not switched off: the Wi-Fi switch stays enabled, and the country code is
    // reported without a link too.
    wlan.wifiSwitchState = WifiSwitchState::ENABLED;
    wlan.rssi = kNoSignalRssi;
    wlan.bssid = kZeroBssid;
    wlan.countryCode = "DE";
    return wlan;
}

WlanInfo Framework::connectedWlan() {
    // Fields not set below, such as the switch state and country code, are the same in both
    // reports; a change to the disconnected one carries over.
    WlanInfo wlan = disconnectedWlan();
    wlan.state = NetworkState::CONNECTED;
    wlan.ipAddr = "192.0.2.10";
    wlan.ipAddrV6 = "2001:db8:1::10";
    wlan.iface = "wlan0";
    wlan.ifaceV6 = "wlan0";
    wlan.isAndroidValidated = true;
    wlan.netHdl = kWlanHandle;
    wlan.freqBand = FreqBand::BAND_5GHZ;
    wlan.rssi = kWlanRssi;
    wlan.ssid = "Lighthouse";
    wlan.bssid = "02:00:00:00:01:01";
    wlan.dnsAddresses = {"192.0.2.1", "2001:db8:1::1"};
    return wlan;
}

WwanInfo Framework::disconnectedWwan(Slot slot) {
    WwanInfo wwan;
    wwan.subRat = SubRat::LTE;
    wwan.state = NetworkState::DISCONNECTED;
    wwan.slot = slot;
    // Unlike WLAN, a disconnected modem still reports a signal level, which connectedWwan() keeps.
    wwan.rssi = kWwanRssi;
    wwan.mccMnc = "00101";
    return wwan;
}

WwanInfo Framework::connectedWwan(Slot slot) {
    WwanInfo wwan = disconnectedWwan(slot);
    wwan.state = NetworkState::CONNECTED;
    wwan.ipAddr = "198.51.100.20";
    wwan.ipAddrV6 = "2001:db8:2::20";
    wwan.iface = "wwan0";
    wwan.ifaceV6 = "wwan0";
    wwan.netHdl = kWwanHandle;
    return wwan;
}

RatInfo Framework::connectedNetwork(Rat rat, Slot slot) {
    // Addresses and interface are the same for every request; rat, slot and handle tell networks
    // apart.
    return {.rat = rat,
            .state = NetworkState::CONNECTED,
            .ipV4Addr = "203.0.113.30",
            .ipV6Addr = "2001:db8:3::30",
            .iface = "wwan1",
            .ifaceV6 = "wwan1",
            .netHdl = kFirstRequestedHandle + kHandlesPerRat * toInt(rat) + toInt(slot),
            .slot = slot};
}

}  // namespace sim
