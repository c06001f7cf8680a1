#pragma once

#include "runtime/VekCom.h"
#include "runtime/VekTimer.h"

/// The second event loop, on which RCS configuration runs. Its thread cannot be stopped, so once it
/// is started neither this object nor anything on its loop may be destroyed.
class VekUmoThreadHandler : public IVekTimerMonitor {
public:
    /// Any thread.
    void notifyDelayChange() override;

    /// Runs the loop on a thread of its own, to which the loop and its timer belong from now on.
    void start();

    /// Runs the loop on the caller's thread.
    [[noreturn]] void run();

    /// The body of the loop's thread; `data` is the VekUmoThreadHandler.
    static void* threadMain(void* data);

    VekCom& getCom() { return com; }
    VekTimer& getTimer() { return timer; }

private:
    VekCom com;
    /// It needs no monitor: timers are added on the loop's thread, before the next wait begins.
    VekTimer timer{nullptr};
};
