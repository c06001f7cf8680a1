#pragma once

#include <gmock/gmock.h>

#include "Vek.h"
#include "sim/modem/Modem.h"
#include "support/LogRecorder.h"

/// The main object beside a modem that is switched off. The test is the main thread.
class UmoFixture : public testing::Test {
protected:
    /// Lets the library's thread and the loop take turns until any start or restart is over.
    void settle() {
        constexpr int kTurns = 16;
        for (int turn = 0; turn < kTurns; ++turn) {
            standin::awaitUmoCallbacks();
            step();
        }
    }

    void step() { vek.getCom().processEvents(0, vek.getTimer()); }

    /// Returns with every client up, and nothing on the modem's record.
    void boot() {
        umo.init();
        modem.start();
        settle();
        modem.forgetRequests();
    }

    LogRecorder log;
    sim::Modem modem{sim::Modem::Power::OFF};
    Vek vek;
    VekUmo& umo = vek.getUmo();
};

template <typename... Arguments, typename Function>
UmoListener<Arguments...> listener(Function function) {
    return std::make_shared<std::function<void(Arguments...)>>(std::move(function));
}

/// Matches a request that the modem has received.
inline auto isRequest(uint32_t messageId, const sim::Bytes& bytes, uint32_t timeoutMs = 1000) {
    using sim::ModemRequest;
    return testing::AllOf(testing::Field("id", &ModemRequest::messageId, messageId),
                          testing::Field("bytes", &ModemRequest::bytes, bytes),
                          testing::Field("time-out", &ModemRequest::timeoutMs, timeoutMs));
}
