#pragma once

#include <functional>

#include "bench/Stage.h"

namespace bench {

/// A client of the network configuration that stores nothing, so that the time measured is the
/// daemon's. It watches from the moment it is built, and is told no more once it is destroyed.
class WlanWatcher : private sim::ClientProcess {
public:
    /// Runs on the main thread for each change of the WLAN; the replay to a newcomer is none.
    using OnChange = std::function<void(const hal::api::WlanNetConfigInfo&)>;

    WlanWatcher(Stage& stage, OnChange onChange);
    ~WlanWatcher();

private:
    Stage& mStage;
};

}  // namespace bench
