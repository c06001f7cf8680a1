#pragma once

#include "UmoFixture.h"
#include "modem/VekUmoDsd.h"

/// DSD clients of the test's own, beside a modem that is switched on.
class DsdFixture : public UmoFixture {
protected:
    using Bytes = sim::Bytes;
    /// A request's message id and bytes.
    using Sent = std::pair<uint32_t, Bytes>;
    using SentList = std::vector<Sent>;

    DsdFixture() { modem.start(); }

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
};
