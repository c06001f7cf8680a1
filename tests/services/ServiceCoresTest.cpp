// What holds for latency, the agent and the data-subscription manager alike.
#include <cstring>
#include <thread>

#include "ServicesFixture.h"
#include "android/StandIn.h"
#include "runtime/VekMsg.h"
#include "services/PendingCallbacks.h"
#include "services/agent/AgentImpl.h"
#include "services/dds/SubManagerImpl.h"
#include "services/latency/LatencyServiceImpl.h"
#include "sim/clients/AgentClient.h"
#include "sim/clients/DdsClient.h"
#include "sim/clients/LatencyClient.h"
#include "support/Resources.h"
#include "umo/WdsRecords.h"

namespace {

using android::sp;
using hal::latency2::Level;
using hal::latency2::SlotId;
using sim::AgentClient;
using sim::DdsClient;
using sim::LatencyClientV1;
using sim::LatencyClientV2;
using Token = sim::ClientProcess::Token;

TEST(ServiceStartUpTest, APlatformThatIsNotVendorEnhancedHasNoneOfTheThree) {
    // Set before the daemon starts, since that is when it decides whether to build the services.
    standin::setVendorEnhancedInfo(0);
    const RunningDaemon daemon;

    // The factory has a gate of its own, which would hide cores that were built all the same.
    standin::setVendorEnhancedInfo(1);
    EXPECT_FALSE(LatencyClientV1().isConnected());
    EXPECT_FALSE(LatencyClientV2().isConnected());
    EXPECT_FALSE(AgentClient().isConnected());
    EXPECT_FALSE(DdsClient().isConnected());
}

/// A client that is quicker than any real one: it calls as the service announces itself.
class EarliestClient : public VekLog {
public:
    // Runs on the thread that logs, in the middle of the service's start-up, and compares the
    // format itself, since the arguments are not filled in yet.
    void printLog(int, int, const char*, int, const char* format, ...) override {
        if (strcmp(format, "LinkLatency registration succeeded.") == 0) {
            client.emplace().prioritizeDefaultData(true);
        }
    }

    std::optional<LatencyClientV1> client;
};

TEST(ServiceStartUpTest, LatencyKeepsAWishMadeTheMomentVersionOneIsPublished) {
    // Static because the daemon goes on logging through this pointer after the test has ended.
    static EarliestClient earliest;
    VekMsg::vek_log_class_ptr = &earliest;
    const sim::Modem modem;
    const RunningDaemon daemon;
    EXPECT_TRUE(sim::waitUntil([&] { return modem.wds.prioritizesDefaultData(); }));
}

TEST(ServiceStartUpTest, LatencyVersionTwoWorksWhenVersionOneCannotBePublished) {
    const LogRecorder log;
    // The daemon starts without a latency service of its own, which leaves the names free for the
    // one built below.
    standin::setVendorEnhancedInfo(0);
    RunningDaemon daemon;
    standin::setVendorEnhancedInfo(1);

    static std::optional<hal::latency::LatencyServiceImpl> latency;
    // Set once the daemon is up, so that the failure meets the registration of the service below
    // and not the daemon's own start.
    standin::setRegistrationStatus(-1);
    // Built on the main thread, which is the one that runs the loop the service registers with.
    daemon.onMainThread([&] {
        Vek& vek = daemon.vek();
        latency.emplace(vek.getUmo(), vek.getSrm(), vek.getCom());
    });
    EXPECT_TRUE(log.contains("LinkLatency registration failed with -1"));
    EXPECT_FALSE(LatencyClientV1().isConnected());
    EXPECT_TRUE(LatencyClientV2().isConnected());
}

TEST(ServiceCallbacksTest, TheLoopsCallbacksRefuseANullCore) {
    using hal::agent::AgentImpl;
    using hal::dds::SubManagerImpl;
    using hal::latency::LatencyServiceImpl;
    const std::pair<ComEventCallback, const char*> cases[] = {
        {AgentImpl::handleEvents, "AgentImpl is NULL in handleEvents"},
        {SubManagerImpl::handleEvents, "SubManagerImpl is NULL in handleEvents"},
        {SubManagerImpl::handleNextEvent, "SubManagerImpl is NULL in handleNextEvent"},
        {LatencyServiceImpl::handleUmoSetLevel, "serviceImpl is null"},
        {LatencyServiceImpl::handleUmoSetPriority, "serviceImpl is null"},
    };
    for (const auto& [callback, complaint] : cases) {
        // A new recorder for each case: the two latency callbacks share a complaint, so an old
        // line must not pass for a new one.
        const LogRecorder log;
        // With descriptor -1 the read fails, and the null core is reported as well: one error does
        // not hide the other.
        callback(-1, nullptr);
        EXPECT_TRUE(log.contains("Error while clearing the read buffer on fd -1")) << complaint;
        EXPECT_TRUE(log.contains(complaint)) << complaint;
    }

    const LogRecorder log;
    const VekSrmWwanStateEventData report{state_connected, slot_second};
    LatencyServiceImpl::srmEventHandler(SRM_WWAN_SLOT_STATE_EVENT, &report, nullptr);
    EXPECT_TRUE(log.contains("NULL parameters"));
    EXPECT_EQ(SubManagerImpl::timerExpireCallback(nullptr), VekTimer::kDone);
}

TEST(PendingCallbacksTest, ADeathCountsOnlyWhileARequestIsPending) {
    struct Deaf : hal::hidl_death_recipient {
        void serviceDied(uint64_t, const android::wp<hal::IBase>&) override {}
    };
    PendingCallbacks pending(sp<Deaf>::make());
    const auto callback = sp<hal::dds::IToken>::make();
    const uint64_t cookie = hal::identityOf(callback.get());

    // Nothing is pending yet, so this leaves no mark on the callback that is added next.
    pending.markDead(cookie);
    pending.add(callback);
    pending.add(callback);
    EXPECT_FALSE(pending.isDead(cookie));

    pending.markDead(cookie);
    // One of the two requests remains, so the mark stays; the second remove() drops it, and the
    // same callback then starts afresh.
    pending.remove(callback);
    EXPECT_TRUE(pending.isDead(cookie));

    pending.remove(callback);
    pending.add(callback);
    EXPECT_FALSE(pending.isDead(cookie));
}

using ServiceCoresTest = ServicesFixture;

TEST_F(ServiceCoresTest, RequestsFromManyThreadsAreEachAnsweredOnce) {
    constexpr size_t kRequests = 25;
    start(modem.dsd);
    DdsClient().switchFeature(true);

    std::array<AgentClient, 4> agents;
    std::array<DdsClient, 4> managers;
    std::vector<std::jthread> threads;
    for (size_t index = 0; index < agents.size(); ++index) {
        threads.emplace_back([&, index] {
            for (size_t request = 0; request < kRequests; ++request) {
                agents[index].sendRequest(AgentClient::foregroundApps("maps"));
                managers[index].setPreferences({{"maps", {{"89", 1}}, 1}});
            }
        });
    }
    // Destroying a std::jthread joins it, so from here on the 200 requests have been made.
    threads.clear();
    // Made after the others, so its result shows that those before it have been dealt with; the
    // longer patience allows for the whole queue.
    managers[0].getPreferences();
    ASSERT_TRUE(managers[0].getResults().next(6 * sim::kPatience));

    for (size_t index = 0; index < agents.size(); ++index) {
        // Compared with 25 default answers: a lost, doubled or differing one would change the
        // length or a value.
        EXPECT_EQ(agents[index].responses().takeAll(),
                  std::vector<AgentClient::Response>(kRequests));
        EXPECT_EQ(managers[index].setResults().takeAll(),
                  std::vector<DdsClient::SetResult>(kRequests));
    }
}

/// Four clients that die with requests pending, or just after their answers.
void liveAndDie(Token token) {
    // The temporary client dies at the end of its statement, perhaps before the main loop has seen
    // the request.
    LatencyClientV1(token).prioritizeDefaultData(true);
    LatencyClientV2(token).setLevel({.slot = SlotId::FIRST, .uplink = Level::L3});
    AgentClient(token).sendRequest(AgentClient::foregroundApps("maps"));
    const DdsClient manager(token);
    manager.subscribe();
    manager.getPreferences();
}

TEST(ServiceHeapTest, AThousandClientsLeaveNothingBehindWithOrWithoutAToken) {
    sim::Modem modem;
    RunningDaemon daemon;
    ASSERT_TRUE(sim::waitUntil([&] { return modem.dsd.isListening(); }));

    const auto heapAfter = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            liveAndDie(round % 2 == 0 ? Token::GIVEN : Token::EMPTY);
        }
        // Its answer, and then settle(), show that the rounds before are finished, deaths
        // included; forgetRequests() drops what the modem's own record of them would add to the
        // heap.
        const DdsClient last;
        last.getPreferences();
        EXPECT_TRUE(last.getResults().next());
        daemon.settle();
        modem.forgetRequests();
        return heapInUse();
    };
    // Fifty rounds fill whatever caches and pools stay for good, so that these do not count as
    // growth.
    const size_t warm = heapAfter(50);
    size_t heap = 0;
    for (int batch = 0; batch < 25; ++batch) {
        heap = heapAfter(10);
    }
    // A sanitizer counts exactly; the C library also counts what it keeps in each thread's cache.
    const size_t slack = __sanitizer_get_current_allocated_bytes != nullptr ? 2 * 1024 : 32 * 1024;
    // After 250 further rounds, a leak of 16 bytes a round would come to 4000 and exceed the 2048
    // of a sanitizer run.
    EXPECT_LT(heap, warm + slack);
}

TEST(ServiceShutdownTest, DestroyedCoresLeaveNoNameDescriptorOrListener) {
    standin::setVendorEnhancedInfo(0);
    sim::Modem modem(sim::Modem::Power::OFF);
    RunningDaemon daemon;
    standin::setVendorEnhancedInfo(1);
    const long descriptors = openDescriptorCount();

    std::unique_ptr<hal::agent::AgentImpl> agent;
    std::unique_ptr<hal::dds::SubManagerImpl> manager;
    std::unique_ptr<hal::latency::LatencyServiceImpl> latency;
    daemon.onMainThread([&] {
        Vek& vek = daemon.vek();
        VekUmo& umo = *VekUmo::umoSelf;
        agent = std::make_unique<hal::agent::AgentImpl>(vek.getCom(), umo, vek.getTimer());
        manager = std::make_unique<hal::dds::SubManagerImpl>(vek.getCom(), umo, vek.getTimer());
        latency =
            std::make_unique<hal::latency::LatencyServiceImpl>(umo, vek.getSrm(), vek.getCom());
    });
    modem.dsd.holdResults();
    modem.dsd.start();
    // Waits until the request is under way, so that the cores are destroyed while its answer is
    // still held back.
    ASSERT_TRUE(modem.dsd.nextRequest(DSD_GET_APP_LIST_REQ));
    // On the main thread, so that no callback of the loop can run while the cores go.
    daemon.onMainThread([&] {
        latency.reset();
        manager.reset();
        agent.reset();
    });
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_FALSE(LatencyClientV2().isConnected() || AgentClient().isConnected() ||
                 DdsClient().isConnected());

    // Whatever was left registered would now call into freed memory.
    modem.dsd.releaseResults();
    modem.restart();
    ASSERT_TRUE(sim::waitUntil([&] { return modem.dsd.isListening(); }));
    daemon.settle();
    // An empty wait is enough, since settle() has let the loop finish; a request here would come
    // from a latency core that no longer exists.
    EXPECT_FALSE(modem.wds.nextRequest(WDS_SET_DATA_LOW_LATENCY_MODE_REQ, {}));
}

}  // namespace
