#pragma once

#include <array>

#include "sim/clients/RcsClient.h"
#include "sim/device/Device.h"
#include "sim/framework/Framework.h"
#include "support/RunningDaemon.h"

namespace bench {

/// The phone on which everything is measured: the daemon runs, the modem is up, cellular is
/// connected and the WLAN is the default network. One for each process, used by one thread.
class Stage {
public:
    /// The WLAN's interface must exist, or the MTU look-ups would send the kernel in search of a
    /// module, which takes longer than everything else.
    static constexpr char kWlanIface[] = "lo";
    static constexpr uint32_t kSim = 1;

    Stage();

    /// Sends a WLAN report that differs from the last in its addresses, and returns it. When this
    /// returns, the daemon has queued it.
    const hal::server::WlanInfo& reportChangedWlan();

    /// Returns when every service of the modem has its client again and the RCS client is told.
    void restartModem();

    /// Drops what the peers have recorded.
    void forgetWhatWasHeard();

    /// How many lines the library has formatted and handed to the sink, which discards them.
    static size_t logLines();

    // Each of these ends the run with `complaint` unless the step has happened.

    void require(bool happened, const char* complaint) const;

    template <typename Condition>
    void await(Condition condition, const char* complaint) const {
        require(sim::waitUntil(condition), complaint);
    }

    [[noreturn]] void end(int exitCode) const;

    struct Device : sim::Device {
        Device();

        sim::Supplicant station{sockets, kWlanIface};
    };

    Device device;
    RunningDaemon daemon{&device.quality};
    sim::Framework framework;
    sim::RcsClient messenger{kSim};

private:
    void awaitModemClients();

    std::array<hal::server::WlanInfo, 2> mWlanReports;
    size_t mWlanReportCount = 0;
};

}  // namespace bench
