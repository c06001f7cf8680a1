/*
 * Brings the simulated phone to the state in which measurements begin, and moves it on from there
 * in checked steps. The constructor waits for the daemon to find the modem, then reports cellular,
 * WLAN and the default network in turn. Steps that can fail go through require, which ends the
 * process with a complaint, so a measurement that goes on can rely on them.
 */
#include "bench/Stage.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "diag/StandIn.h"
#include "sim/device/EndProcess.h"

namespace bench {
namespace {

// Atomic because lines may come from several threads; relaxed order is enough for a mere count.
std::atomic<size_t> gLogLines = 0;

void discardLogLine(const DiagDescriptor& /*descriptor*/, const char* /*text*/) {
    gLogLines.fetch_add(1, std::memory_order_relaxed);
}

hal::server::WlanInfo wlanWith(const char* ipV4, const char* ipV6) {
    hal::server::WlanInfo wlan = sim::Framework::connectedWlan();
    wlan.iface = Stage::kWlanIface;
    wlan.ifaceV6 = Stage::kWlanIface;
    wlan.ipAddr = ipV4;
    wlan.ipAddrV6 = ipV6;
    return wlan;
}

}  // namespace

// Stage declares its device before its daemon, so the property and the log sink are set before the
// daemon is built.
Stage::Device::Device() {
    property_set("wifi.interface", kWlanIface);
    standin::setDiagReader(discardLogLine);
}

Stage::Stage()
    : mWlanReports{wlanWith("192.0.2.10", "2001:db8:1::10"),
                   wlanWith("192.0.2.11", "2001:db8:1::11")} {
    require(framework.service() != nullptr && messenger.isConnected(), "the daemon serves nobody");
    awaitModemClients();
    framework.reportWwan(sim::Framework::connectedWwan());
    reportChangedWlan();
    framework.reportDefaultNetwork(hal::constants::Rat::WLAN);
    daemon.settle();
    require(device.station.monitorCount() == 1, "the daemon did not attach to the supplicant");
}

const hal::server::WlanInfo& Stage::reportChangedWlan() {
    // The two reports take turns: count 0 sends the first, 1 the second, 2 the first again. Thus
    // neighbours always differ.
    const hal::server::WlanInfo& report = mWlanReports[mWlanReportCount++ % mWlanReports.size()];
    framework.reportWlan(report);
    return report;
}

void Stage::restartModem() {
    // Clears older notices, so that the wait below ends only with one that came after this.
    messenger.reconfigRequests().takeAll();
    device.modem.restart();
    require(messenger.reconfigRequests().next().has_value(), "RCS did not notice the restart");
    awaitModemClients();
}

void Stage::awaitModemClients() {
    const sim::Modem& modem = device.modem;
    await(
        [&] {
            // kSim counts from 1 and the binding from 0, so SIM 1 is looked up as 0.
            return modem.dsd.isListening() && modem.imsa.isWatched(IMSA_PRIMARY_SUBSCRIPTION) &&
                   modem.voice.isWatched() && modem.wds.clientCount() > 0 &&
                   modem.imss.isBound(kSim - 1);
        },
        "the daemon did not find the modem's services");
    daemon.settle();
}

void Stage::forgetWhatWasHeard() {
    device.modem.forgetRequests();
    device.station.commands.takeAll();
    device.driver.tosRequests.takeAll();
    framework.forgetWhatItHeard();
}

size_t Stage::logLines() {
    return gLogLines;
}

void Stage::require(bool happened, const char* complaint) const {
    if (!happened) {
        fprintf(stderr, "vekbench: there is no figure, because %s\n", complaint);
        end(EXIT_FAILURE);
    }
}

void Stage::end(int exitCode) const {
    // Takes the error instead of an exception, so that a failed removal does not keep the exit
    // code from being delivered.
    std::error_code ignored;
    std::filesystem::remove_all(device.sockets.path(), ignored);
    sim::endProcess(exitCode);
}

}  // namespace bench
