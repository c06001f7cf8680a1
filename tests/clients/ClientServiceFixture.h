#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "Vek.h"
#include "clients/VekApiServiceImpl.h"
#include "clients/VekCde.h"
#include "clients/VekCdeCas.h"
#include "clients/VekServerImpl.h"
#include "factory/Factory.h"
#include "sim/clients/ApiClient.h"
#include "sim/framework/Framework.h"
#include "sim/quality/QualityEvaluator.h"
#include "support/LogRecorder.h"

/// A module of the daemon that keeps the WLAN records it is given.
struct InProcessClient {
    static void hear(void* record, void* data) {
        auto& self = *static_cast<InProcessClient*>(data);
        self.records.push_back(*static_cast<CasWlanNetConfigType*>(record));
        self.reaction();
    }

    const CasClientCb id = CasClientCb::inProcess(hear, this);
    std::vector<CasWlanNetConfigType> records;
    std::function<void()> reaction = [] {};
};

/// The host's WLAN quality implementation, which may call back into the client service while it
/// gives up an agent.
struct HostQuality : sim::QualityEvaluator {
    int destroyAgent(VekWqeAgent* agent) override {
        whileDestroying();
        return QualityEvaluator::destroyAgent(agent);
    }

    std::function<void()> whileDestroying = [] {};
};

/// Everything between the framework and the clients, with the test as the main loop.
class ClientServiceFixture : public testing::Test {
protected:
    using ApiClient = sim::ApiClient;
    using Framework = sim::Framework;
    using Rat = hal::constants::Rat;
    using Slot = hal::constants::Slot;

    ClientServiceFixture() {
        serverCore.regEventCallback(VEK_SVC_COMMAND_EVENT, Vek::svcEventHandler, &vek);
        android::sp<hal::factory::V2_1::Factory>::make()->start();
        framework.emplace();
        settle();
    }

    /// The last deaths must reach the cores while those are still there.
    ~ClientServiceFixture() override {
        framework.reset();
        settle();
    }

    /// Handles all calls and deaths so far. Those of clients and those of the framework wait in
    /// different queues, so a test settles between the two where their order matters.
    void settle() {
        standin::transact([] {});
        vek.getCom().processEvents(0, vek.getTimer());
    }

    void makeWlanTheDefault() {
        framework->reportWlan(Framework::connectedWlan());
        framework->reportDefaultNetwork(Rat::WLAN);
        settle();
    }

    LogRecorder log;
    HostQuality quality;
    Vek vek;
    VekCde engine{vek, vek.getTimer(), &quality};
    VekCdeCas& service = *engine.getCasInstance();
    VekServerImpl serverCore{vek.getCom(), vek.getLogBuf()};
    VekApiServiceImpl apiCore{service, vek.getCom()};
    std::optional<Framework> framework;
};
