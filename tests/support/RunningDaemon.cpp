/*
 * Runs the daemon on a detached thread and lets tests visit its loop.
 */
#include "support/RunningDaemon.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "hidl/StandIn.h"

RunningDaemon::RunningDaemon(VekWqeInterface* wqe) {
    std::promise<void> built;
    std::future<void> isBuilt = built.get_future();
    std::thread([this, wqe, built = std::move(built)]() mutable {
        Host host(wqe);
        sim::LoopVisitor visitor(host.vek().getCom());
        if (!host.startFactory()) {
            fputs("the HAL factory did not start\n", stderr);
            abort();
        }
        mHost = &host;
        mVisitor = &visitor;
        built.set_value();
        host.run();
    }).detach();
    isBuilt.wait();
    // Built is not yet running; this visit returns once the loop takes it.
    onMainThread([] {});
}

void RunningDaemon::settle() {
    // Goes through the HIDL thread first, so what that still held is queued before the loop
    // settles.
    standin::transact([] {});
    mVisitor->settle();
}
