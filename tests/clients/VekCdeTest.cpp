// The decision engine as the host may destroy it and build it again.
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

namespace {

using hal::constants::Rat;
using hal::constants::Slot;
using sim::ApiClient;
using sim::Framework;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ApiClient::Network kCellular = {Rat::WWAN, Slot::FIRST};
constexpr Framework::NetworkRequest kBringUpCellular = {true, kCellular.rat, kCellular.slot};

/// The engine, with the internal API around its client service, between the framework and the
/// clients; the test is the main loop.
class VekCdeTest : public testing::Test {
protected:
    VekCdeTest() {
        serverCore.regEventCallback(VEK_SVC_COMMAND_EVENT, Vek::svcEventHandler, &vek);
        buildEngine();
        android::sp<hal::factory::V2_1::Factory>::make()->start();
        framework.emplace();
        settle();
    }

    ~VekCdeTest() override {
        framework.reset();
        settle();
    }

    void buildEngine() {
        engine.emplace(vek, vek.getTimer(), &quality);
        apiCore.emplace(*engine->getCasInstance(), vek.getCom());
    }

    void destroyEngine() {
        apiCore.reset();
        engine.reset();
    }

    void settle() {
        standin::transact([] {});
        vek.getCom().processEvents(0, vek.getTimer());
    }

    void reportCellularUp() {
        framework->reportRequestResult(Framework::connectedNetwork(kCellular.rat, kCellular.slot));
        settle();
    }

    LogRecorder log;
    sim::QualityEvaluator quality;
    Vek vek;
    VekServerImpl serverCore{vek.getCom(), vek.getLogBuf()};
    std::optional<VekCde> engine;
    std::optional<VekApiServiceImpl> apiCore;
    std::optional<Framework> framework;
};

TEST_F(VekCdeTest, AnEngineBuiltWhereAnEarlierOneLivedHandlesEachEventOnce) {
    const VekCde* const earlier = &*engine;
    destroyEngine();
    buildEngine();
    ASSERT_EQ(&*engine, earlier);

    ApiClient client;
    client.requestNetwork(kCellular);
    settle();
    EXPECT_THAT(framework->networkRequests().takeAll(), ElementsAre(kBringUpCellular));

    // A framework that starts over is asked again for every requested network.
    framework.reset();
    framework.emplace();
    settle();
    EXPECT_THAT(framework->networkRequests().takeAll(), ElementsAre(kBringUpCellular));

    reportCellularUp();
    reportCellularUp();
    EXPECT_EQ(client.requestResults().takeAll().size(), 2U);
}

TEST_F(VekCdeTest, OnceTheEngineIsGoneTheEventsMeantForItAreRefused) {
    destroyEngine();
    framework.reset();
    framework.emplace();
    reportCellularUp();
    EXPECT_THAT(framework->networkRequests().takeAll(), IsEmpty());
    EXPECT_TRUE(log.contains("VekCde is not initialzed. Cannot get instance pointer"));
    EXPECT_TRUE(log.contains("Invalid CbData"));
}

}  // namespace
