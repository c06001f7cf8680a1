// How the service clients come up, go down with the modem, and come back.
#include <atomic>
#include <thread>

#include "UmoFixture.h"
#include "android/StandIn.h"
#include "modem/VekUmoDms.h"
#include "modem/VekUmoDpm.h"
#include "sim/ilx/MeasurementLibrary.h"
#include "support/Resources.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using Key = VekUmo::vek_umo_enum_type;

constexpr int kKeyCount = 8;
constexpr uint32_t kDsdServiceId = 0x2A;

class ServiceLifeTest : public UmoFixture {
protected:
    ServiceLifeTest() {
        for (int key = 0; key < kKeyCount; ++key) {
            umo.registerServiceUpCb(Key(key), listener<>([this, key] { mUps.push_back(key); }));
            umo.registerServiceDownCb(Key(key), listener<>([this, key] { mDowns.push_back(key); }));
        }
    }

    void init() {
        umo.init();
        umo.registerQosListener([](const android::sp<Call>&) {});
    }

    /// The keys whose callbacks have run since the last look.
    std::vector<int> ups() { return std::exchange(mUps, {}); }
    std::vector<int> downs() { return std::exchange(mDowns, {}); }

    /// Whether a request through each client that comes back after a restart reaches the modem.
    bool everyClientWorks() {
        umo.setDataLowLatencyPriorityData(true);
        return modem.wds.prioritizesDefaultData() && modem.imsa.isWatched(0) &&
               modem.imsa.isWatched(1) && modem.voice.isWatched() && modem.dsd.isListening() &&
               umo.setLoActivity(DSD_WWAN_ACTIVE);
    }

private:
    std::vector<int> mUps;
    std::vector<int> mDowns;
};

TEST_F(ServiceLifeTest, EachServiceBringsUpItsOwnClientsWheneverItComes) {
    const sim::MeasurementLibrary library;
    modem.voice.start();
    init();
    settle();
    EXPECT_THAT(ups(), ElementsAre(5));

    const std::pair<sim::ModemService*, std::vector<int>> steps[] = {
        {&modem.imsa, {6, 7}}, {&modem.dms, {1}},    {&modem.wds, {4}},
        {&modem.dpm, {0}},     {&modem.dsd, {2, 3}},
    };
    for (const auto& [service, keys] : steps) {
        service->start();
        settle();
        EXPECT_EQ(ups(), keys);
    }
    EXPECT_THAT(downs(), IsEmpty());
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, WithoutTheMeasurementLibraryThereIsNoDpmDmsOrSecondDsdClient) {
    init();
    modem.start();
    settle();
    EXPECT_THAT(ups(), UnorderedElementsAre(2, 4, 5, 6, 7));
    EXPECT_EQ(VekUmo::ilxInst, nullptr);
    EXPECT_TRUE(log.contains("Loading of libilx failed!"));
}

TEST_F(ServiceLifeTest, ARestartTakesEveryClientDownOnceAndAllButDpmAndDmsComeBack) {
    const sim::MeasurementLibrary library;
    init();
    modem.start();
    settle();
    ups();

    modem.stop();
    settle();
    EXPECT_THAT(downs(), UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_FALSE(umo.setLoActivity(DSD_WWAN_ACTIVE));

    modem.start();
    settle();
    EXPECT_THAT(ups(), UnorderedElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_THAT(downs(), IsEmpty());
    EXPECT_EQ(modem.dpm.clientCount() + modem.dms.clientCount(), 0U);
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, ALateReportOfTheSameRestartDoesNotTakeTheNewClientsDown) {
    boot();
    umo.registerServiceDownCb(VekUmo::VEK_UMO_DSD,
                              listener<>([this] { VekUmo::vekUmoErrorCb(1, -1, &umo); }));
    modem.restart();
    settle();
    EXPECT_THAT(downs(), UnorderedElementsAre(2, 4, 6, 7));
}

TEST_F(ServiceLifeTest, ARestartBeforeDsdHasComeUpIsNoticedAndLeavesOneNotifierEach) {
    init();
    modem.wds.start();
    settle();
    ups();
    const size_t handles = standin::openUmoHandleCount();

    modem.stop();
    settle();
    EXPECT_THAT(downs(), UnorderedElementsAre(2, 4, 5, 6, 7));
    EXPECT_EQ(standin::openUmoHandleCount(), handles);

    modem.start();
    settle();
    EXPECT_THAT(ups(), UnorderedElementsAre(2, 4, 5, 6, 7));
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, ARestartWhileAClientIsBeingCreatedOrSetUpIsHandledLikeAnyOther) {
    init();
    for (sim::ModemService* service :
         std::vector<sim::ModemService*>{&modem.dsd, &modem.wds, &modem.imsa, &modem.voice}) {
        // The service is the only one up, so no other client can notice in its place.
        service->duringNextClientInit([this] { modem.restart(); });
        service->start();
        settle();
        EXPECT_THAT(downs(), UnorderedElementsAre(2, 4, 5, 6, 7));
        EXPECT_TRUE(everyClientWorks());
        modem.stop();
        settle();
        downs();
    }

    modem.voice.requests.react([this](const sim::ModemRequest&) {
        modem.voice.requests.react(nullptr);
        modem.restart();
    });
    modem.voice.start();
    settle();
    EXPECT_THAT(downs(), UnorderedElementsAre(2, 4, 5, 6, 7));
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, ARestartAtAnyRequestOfARecoveryIsRecoveredFromInItsTurn) {
    sim::MeasurementLibrary library;
    library.stationConnects(5180);
    init();
    modem.start();
    settle();
    const size_t handles = standin::openUmoHandleCount() - 2;  // DPM and DMS will not come back.

    int countdown = 0;
    for (sim::ModemService* service : modem.services()) {
        service->requests.react([&](const sim::ModemRequest&) {
            if (--countdown == 0) {
                modem.restart();
            }
        });
    }
    // Until a recovery is over before the countdown is.
    int request = 0;
    for (bool wasInterrupted = true; wasInterrupted;) {
        SCOPED_TRACE(++request);
        countdown = request;
        modem.restart();
        settle();
        wasInterrupted = std::exchange(countdown, 0) <= 0;

        EXPECT_EQ(downs().size(), wasInterrupted ? 2U * kKeyCount : kKeyCount);
        const auto isWlanState = testing::AllOf(
            testing::Field(&sim::ModemRequest::messageId, 0x20),
            testing::Field(&sim::ModemRequest::client,
                           testing::AnyOfArray(standin::umoClientsOf(kDsdServiceId))));
        EXPECT_THAT(modem.dsd.requests.takeAll(), testing::Contains(isWlanState));
        EXPECT_TRUE(everyClientWorks() && modem.dsd.isListening(2));
        EXPECT_EQ(standin::openUmoHandleCount(), handles);
    }
    EXPECT_GT(request, 10);
}

TEST_F(ServiceLifeTest, ARestartBeforeDpmAndDmsHaveAClientDoesNotCostThemTheirOneQuestion) {
    sim::MeasurementLibrary library;
    library.stationConnects(5180);
    init();
    modem.dpm.duringNextClientInit([this] {
        modem.stop();
        modem.dpm.start();
    });
    modem.dpm.start();
    settle();
    EXPECT_EQ(downs().size(), size_t{kKeyCount});

    modem.start();
    settle();
    EXPECT_EQ(modem.dpm.requests.size(), 1U);
    EXPECT_EQ(modem.dms.requests.size(), 1U);
    EXPECT_TRUE(modem.dsd.nextRequest(0x20, {})) << "the measurement library has been started";
}

TEST_F(ServiceLifeTest, AServiceThatIsGoneAgainBeforeTheLoopLooksIsStillAwaited) {
    init();
    modem.start();
    modem.stop();
    settle();
    EXPECT_THAT(ups(), IsEmpty());

    modem.start();
    settle();
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, AServiceThatRefusesIsAskedOnceAndAgainOnlyAfterARestart) {
    init();
    modem.wds.refuseClients();
    modem.wds.start();
    settle();
    EXPECT_EQ(log.count("umo_client_init error. ErrCode : "), 1U);
    EXPECT_THAT(downs(), IsEmpty());

    modem.heal();
    modem.restart();
    settle();
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, ARepeatedServiceUpReplacesTheCoresOwnClient) {
    boot();
    ASSERT_EQ(modem.dsd.clientCount(), 2U);
    VekUmo::onDsdSvcUp(SVC_UP_EVENT, nullptr, &umo);
    EXPECT_EQ(modem.dsd.clientCount(), 2U);
    EXPECT_TRUE(umo.setLoActivity(DSD_WWAN_ACTIVE));
}

TEST_F(ServiceLifeTest, AThousandRestartsLeaveNoHandleDescriptorOrThreadBehind) {
    init();
    modem.start();
    settle();
    const auto held = [] {
        return std::tuple(standin::openUmoHandleCount(), openDescriptorCount(), threadCount());
    };
    const auto before = held();
    for (int restart = 0; restart < 1000; ++restart) {
        modem.restart();
        // The restarts land at every stage of the start-up.
        for (int turn = 0; turn < restart % 5; ++turn) {
            standin::awaitUmoCallbacks();
            step();
        }
        modem.forgetRequests();
        log.clear();
    }
    settle();
    EXPECT_EQ(held(), before);
    EXPECT_TRUE(everyClientWorks());
}

TEST_F(ServiceLifeTest, TheCoreTakesItsClientsAndNotifiersWithIt) {
    modem.dsd.start();
    modem.imsa.start();
    {
        VekUmo other(vek.getSrm(), vek.getCom(), vek.getTimer());
        other.init();
        other.registerQosListener(nullptr);
        settle();
        EXPECT_EQ(modem.imsa.clientCount(), 2U);
    }
    EXPECT_EQ(standin::openUmoHandleCount(), 0U);
}

TEST_F(ServiceLifeTest, TheCoreMayGoWhileTheModemIndicatesAndRestarts) {
    std::atomic<bool> isOver = false;
    std::thread busyModem([&] {
        for (int round = 0; !isOver; ++round) {
            if (round % 16 == 0) {
                modem.restart();
            }
            modem.dsd.indicate(0x7F, {0});
            modem.imsa.indicate(0x7F, {0});
            modem.voice.indicate(0x2E, sim::message(452));
            standin::awaitUmoCallbacks();
        }
    });
    for (int life = 0; life < 200; ++life) {
        // On the heap, where a sanitizer sees a callback that comes too late.
        const auto core = std::make_unique<VekUmo>(vek.getSrm(), vek.getCom(), vek.getTimer());
        core->init();
        core->registerQosListener(nullptr);
        for (int turn = 0; turn < life % 4; ++turn) {
            standin::awaitUmoCallbacks();
            step();
        }
        log.clear();
    }
    isOver = true;
    busyModem.join();
    EXPECT_EQ(standin::openUmoHandleCount(), 0U);
    EXPECT_THAT(standin::heldWakeLocks(), IsEmpty());
}

TEST_F(ServiceLifeTest, ACallbackIsKeptOnceAndMayReleaseItselfAndTheOthers) {
    int calls = 0;
    UmoServiceCallback callbacks[2];
    for (UmoServiceCallback& callback : callbacks) {
        callback = listener<>([&] {
            ++calls;
            umo.releaseServiceUpCb(VekUmo::VEK_UMO_WDS, callbacks[0]);
            umo.releaseServiceUpCb(VekUmo::VEK_UMO_WDS, callbacks[1]);
        });
        umo.registerServiceUpCb(VekUmo::VEK_UMO_WDS, callback);
        umo.registerServiceUpCb(VekUmo::VEK_UMO_WDS, callback);
    }
    umo.processUmoCb(4);
    umo.processUmoCb(4);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(ups(), ElementsAre(4, 4));
}

TEST_F(ServiceLifeTest, ACapabilityIsAskedOnceAndCountsOnlyWhenTheModemAffirmsIt) {
    const struct {
        sim::Bytes dpm;
        sim::Bytes dms;
        bool supported;
    } cases[] = {
        {sim::message(16, {{10, {1, 1}}}), sim::message(4208, {{4028, {1}}}), true},
        {sim::message(16, {{10, {1, 0}}}), sim::message(4208, {{4027, {1, 0, 1}}}), false},
        {sim::message(16, {{10, {0, 1}}}), sim::message(4208, {{4028, {2}}}), false},
        {sim::message(16, {{0, {1}}, {10, {1, 1}}}), sim::message(4208, {{0, {1}}, {4028, {1}}}),
         false},
    };
    modem.start();
    for (const auto& answers : cases) {
        modem.dpm.answerWith(0x22, answers.dpm);
        modem.dms.answerWith(0x20, answers.dms);
        VekUmoDpm dpm(vek.getCom());
        VekUmoDms dms(vek.getCom());
        settle();
        dpm.modemDown();
        dms.modemDown();
        settle();
        EXPECT_THAT(modem.dpm.requests.takeAll(), ElementsAre(isRequest(0x22, {0}, 10000)));
        EXPECT_THAT(modem.dms.requests.takeAll(), ElementsAre(isRequest(0x20, {0}, 10000)));
        EXPECT_EQ(dpm.isRevIPSyncSupported(), answers.supported);
        EXPECT_EQ(dms.isLPLSupported(), answers.supported);
    }
}

TEST_F(ServiceLifeTest, TheMeasurementLibraryStaysIdleWithoutReverseIpSync) {
    sim::MeasurementLibrary library;
    library.stationConnects(5180);
    modem.dpm.answerWith(0x22, sim::message(16, {{10, {1, 0}}}));
    init();
    modem.start();
    settle();
    EXPECT_THAT(ups(), testing::Contains(0));
    EXPECT_FALSE(modem.dsd.nextRequest(0x20, {}));
}

}  // namespace
