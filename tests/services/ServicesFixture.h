#pragma once

#include <gmock/gmock.h>

#include "sim/modem/Modem.h"
#include "support/LogRecorder.h"
#include "support/RunningDaemon.h"

/// The whole daemon beside a modem whose services the test starts.
///
/// Client calls made inside daemon.onMainThread() are all queued before the main loop sees the
/// first of them, and would never return if they waited for it.
class ServicesFixture : public testing::Test {
protected:
    /// Returns when the daemon has dealt with the news.
    void start(sim::ModemService& service) {
        service.start();
        ASSERT_TRUE(sim::waitUntil([&] { return service.clientCount() > 0; }));
        daemon.settle();
    }

    void stopModem() {
        const size_t handled = log.count("Handling modem down");
        modem.stop();
        ASSERT_TRUE(log.waitFor("Handling modem down", handled + 1));
        daemon.settle();
    }

    LogRecorder log;
    sim::Modem modem{sim::Modem::Power::OFF};
    RunningDaemon daemon;
};
