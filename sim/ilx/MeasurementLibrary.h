#pragma once

#include "sim/ilx/WlanLinks.h"

namespace sim {

class WlanDaemon;

/// Installs libilx.so on the device, for the rest of the process; a daemon that starts without
/// one of these finds no such library. Any thread.
///
/// The library reports to the modem what it is told here, beginning when the modem's DPM service
/// has come up. It reports an access point anew whenever the resource manager announces it.
class MeasurementLibrary {
public:
    MeasurementLibrary();
    ~MeasurementLibrary();

    MeasurementLibrary(const MeasurementLibrary&) = delete;
    MeasurementLibrary& operator=(const MeasurementLibrary&) = delete;

    void stationConnects(int frequencyMhz, const std::string& ssid = "Harbour");
    void stationDisconnects();

    /// The access point is on whatever channel `hostapd` has at the time, so that must outlive it.
    void softApStarts(const WlanDaemon& hostapd);
    void softApStops();

    /// As the owner of the group, which `supplicant` runs and must outlive, or as a client.
    void p2pGroupStarts(const WlanDaemon& supplicant);
    void p2pGroupJoined(int frequencyMhz);
    void p2pGroupEnds();

private:
    WlanLinks& mLinks;
};

}  // namespace sim
