// For tests that are themselves the thread of a loop.
#pragma once

#include "runtime/VekCom.h"
#include "runtime/VekTimer.h"
#include "sim/device/Waiting.h"

/// Steps the loop until `condition` holds (true) or the time is up (false).
template <typename Condition>
bool stepUntil(VekCom& com, VekTimer& timer, Condition condition,
               sim::Duration patience = sim::kPatience) {
    return sim::waitUntil(
        [&] {
            com.processEvents(0, timer);
            return condition();
        },
        patience);
}

/// A loop and its timers, for what needs no more of the daemon than that.
struct SteppedLoop {
    /// Handles what is ready now, without waiting.
    void step() { com.processEvents(0, timer); }

    template <typename Condition>
    bool stepUntil(Condition condition, sim::Duration patience = sim::kPatience) {
        return ::stepUntil(com, timer, condition, patience);
    }

    VekTimer timer{nullptr};
    VekCom com;
};
