#pragma once

#include <gmock/gmock.h>

#include "Vek.h"
#include "modem/VekUmoDsd.h"
#include "sim/modem/Modem.h"
#include "support/LogRecorder.h"

/// DSD clients on the loop of a main object that the test steps itself.
class DsdFixture : public testing::Test {
protected:
    using Bytes = sim::Bytes;
    /// A request's message id and bytes.
    using Sent = std::pair<uint32_t, Bytes>;
    using SentList = std::vector<Sent>;

    static Bytes ascii(std::string_view text) { return {text.begin(), text.end()}; }

    /// A client whose start-up is over, and still in the modem's record.
    std::unique_ptr<VekUmoDsd> startClient(
        IlxInterface* ilx = nullptr,
        dsd_bind_subscription_enum_v01 subscription = DSD_PRIMARY_SUBS) {
        auto client = std::make_unique<VekUmoDsd>(vek.getSrm(), vek.getCom(), vek.getTimer(), ilx,
                                                  subscription);
        settle();
        return client;
    }

    /// Handles everything that the modem has sent so far.
    void settle() {
        standin::awaitUmoCallbacks();
        vek.getCom().processEvents(0, vek.getTimer());
    }

    void indicate(uint32_t messageId, const Bytes& bytes) {
        modem.dsd.indicate(messageId, bytes);
        settle();
    }

    /// What the modem has received since the last call.
    SentList sent() {
        SentList list;
        for (const sim::ModemRequest& request : modem.dsd.requests.takeAll()) {
            list.emplace_back(request.messageId, request.bytes);
        }
        return list;
    }

    void restartModem(VekUmoDsd& client) {
        modem.restart();
        client.modemDown();
        settle();
    }

    LogRecorder log;
    sim::Modem modem;
    Vek vek;
};
