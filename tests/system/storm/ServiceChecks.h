#pragma once

#include "sim/framework/Framework.h"
#include "system/storm/Storm.h"

namespace storm {

/// Uses each service once, from end to end, with clients of its own. No other client may hold a
/// network or a profile. It leaves the WLAN disconnected, no call, and the band to the WLAN.
void expectEveryServiceToWork(Storm& storm, sim::Framework& framework);

}  // namespace storm
