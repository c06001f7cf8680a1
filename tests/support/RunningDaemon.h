#pragma once

#include "sim/device/LoopVisitor.h"
#include "vekd/Host.h"

/// The whole daemon, started as vekd starts it, with a thread of its own as its main thread.
///
/// The daemon cannot be stopped: it runs on after this object is gone, until the process ends.
/// So there is one for each process, and what it points at must not be destroyed before that.
class RunningDaemon {
public:
    /// Returns once the main loop runs. Set properties and build the simulated peers first.
    explicit RunningDaemon(VekWqeInterface* wqe = nullptr);

    /// Runs `body` on the main thread and returns its result.
    template <typename Body>
    auto onMainThread(Body body) {
        return mVisitor->visit(std::move(body));
    }

    /// Returns when the main loop has handled whatever reached it before this call, the reports
    /// and deaths that are still on the HIDL thread included.
    void settle();

    /// To be used inside onMainThread only.
    Vek& vek() { return mHost->vek(); }

private:
    Host* mHost = nullptr;
    sim::LoopVisitor* mVisitor = nullptr;
};
