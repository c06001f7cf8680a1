#pragma once

#include "android/Properties.h"
#include "sim/ilx/MeasurementLibrary.h"
#include "sim/modem/Modem.h"
#include "sim/quality/QualityEvaluator.h"
#include "sim/wlan/WlanDaemon.h"
#include "sim/wlan/WlanDriver.h"

namespace sim {

/// A whole phone but for the daemon and the processes that call it, with everything switched on.
/// Built before the daemon starts; one for each process.
struct Device {
    /// A board whose WLAN driver speaks nl80211.
    Device() { property_set("ro.board.platform", "merlin"); }

    WpaRoot sockets;
    Supplicant supplicant{sockets};
    Hostapd hostapd{sockets};
    WlanDriver driver;
    MeasurementLibrary measurement;
    QualityEvaluator quality;
    Modem modem;
};

}  // namespace sim
