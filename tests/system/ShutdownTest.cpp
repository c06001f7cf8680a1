// A host that destroys the main object and the decision engine while every room is at work.
#include <gtest/gtest.h>

#include "android/StandIn.h"
#include "sim/clients/AgentClient.h"
#include "sim/clients/ApiClient.h"
#include "sim/clients/DdsClient.h"
#include "sim/clients/LatencyClient.h"
#include "sim/device/Device.h"
#include "sim/framework/Framework.h"
#include "support/LogRecorder.h"
#include "support/Stepping.h"
#include "vekd/Host.h"

using hal::constants::Rat;
using hal::constants::Slot;
using sim::Framework;

namespace {

constexpr char kCallWakeLock[] = "vek_wifi_qos_wl";

/// Vek::run has no stop operation, so it is left by force once it has reached its loop.
void startUp(Vek& vek) {
    struct Started {};
    const LoopSignal signal(vek.getCom(), [](int, void*) { throw Started(); }, nullptr,
                            {VEK_MODULE_GENERIC});
    signal.raise();
    EXPECT_THROW(vek.run(), Started);
}

/// The processes that call the daemon, built once its factory is there.
struct Callers {
    void askForEverything() {
        framework.reportWwan(Framework::connectedWwan());
        framework.reportWlan(Framework::connectedWlan());
        api.watchNetConfig();
        api.watchProfile("voice");
        api.requestNetwork({Rat::WWAN, Slot::FIRST});
        game.setLevel({.uplink = hal::latency2::Level::L3});
        launcher.sendRequest(sim::AgentClient::foregroundApps("org.example.maps"));
        settings.subscribe();
        settings.switchFeature(true);
        settings.getPreferences();
    }

    Framework framework;
    sim::ApiClient api;
    sim::LatencyClientV2 game;
    sim::AgentClient launcher;
    sim::DdsClient settings;
};

/// The test is the main thread. What it destroys is on the heap, where a sanitizer sees any late
/// use of it.
class ShutdownTest : public testing::Test {
protected:
    /// Leaves a call being treated, a band vacated, and work waiting in the queues.
    void putToWork(Vek& vek) {
        const auto reach = [&](auto condition) {
            return stepUntil(vek.getCom(), vek.getTimer(), condition);
        };
        vek.getLogBuf().addLog("a line for the dump");
        startUp(vek);
        callers.emplace();
        ASSERT_TRUE(reach([&] {
            return modem.dsd.isListening() && modem.imsa.isWatched(IMSA_PRIMARY_SUBSCRIPTION) &&
                   modem.voice.isWatched();
        }));

        callers->askForEverything();
        modem.imsa.setRegistration(IMSA_PRIMARY_SUBSCRIPTION, IMSA_STATUS_REGISTERED,
                                   IMSA_RAT_WLAN);
        ASSERT_TRUE(reach([&] {
            return !device.quality.agents().empty() && device.supplicant.monitorCount() == 1;
        }));
        device.measurement.softApStarts(device.hostapd);
        modem.voice.setCall({});
        modem.dsd.demandBand();
        ASSERT_TRUE(reach([&] {
            return standin::heldWakeLocks().contains(kCallWakeLock) &&
                   !device.hostapd.commands.empty();
        }));

        callers->askForEverything();
        modem.dsd.releaseBand();
        standin::awaitUmoCallbacks();
    }

    void expectNothingIsLeftRunning() {
        for (const char* line : {"CAS is destroyed", "LoController D-Xtor", "VekUmo D-Xtor"}) {
            EXPECT_EQ(log.count(line), 1U) << line;
        }
        EXPECT_EQ(VekCde::getInstance(), nullptr);
        EXPECT_EQ(VekSrm::getInstance(), nullptr);

        // The peers do not know, and carry on.
        device.quality.report("voice", {WLAN_QUALITY_GOOD, WQE_RESULT_CONCLUDED});
        EXPECT_TRUE(log.contains("cas pointer is NULL."));
        callers->askForEverything();
        EXPECT_EQ(callers->framework.dump(), std::vector<std::string>{"Wifi Quality dump"});
        callers.reset();
        standin::transact([] {});
        expectNoModemClient();
        modem.restart();
        standin::awaitUmoCallbacks();

        // The second loop lives on, and lets its own lock go after a quiet period.
        EXPECT_TRUE(sim::waitUntil([] { return standin::heldWakeLocks().empty(); }));
    }

    void expectNoModemClient() {
        for (const sim::ModemService* service : modem.services()) {
            EXPECT_TRUE(service == &modem.imss || service->clientCount() == 0);
        }
    }

    LogRecorder log;
    sim::Device device;
    sim::Modem& modem = device.modem;
    std::optional<Callers> callers;
};

TEST_F(ShutdownTest, TheHostDestroysTheEngineAndThenTheMainObject) {
    auto host = std::make_unique<Host>(&device.quality);
    ASSERT_TRUE(host->startFactory());
    ASSERT_NO_FATAL_FAILURE(putToWork(host->vek()));

    host.reset();
    expectNothingIsLeftRunning();
}

TEST_F(ShutdownTest, TheMainObjectMayAlsoGoFirst) {
    auto vek = std::make_unique<Vek>();
    auto engine = std::make_unique<VekCde>(*vek, vek->getTimer(), &device.quality);
    vek->setLoController(std::make_unique<LoController>(vek->getSrm(), vek->getUmo()));
    vek->prepareHalServices();
    ASSERT_TRUE(android::sp<hal::factory::V2_1::Factory>::make()->start());
    ASSERT_NO_FATAL_FAILURE(putToWork(*vek));

    vek.reset();
    engine.reset();
    expectNothingIsLeftRunning();
}

}  // namespace
