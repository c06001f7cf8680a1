// The whole daemon under every fault at once, and what must hold when it is over.
//
// VEK_STORM_SECONDS sets the length and VEK_STORM_SEED the seed. A seed fixes the generator of each
// thread, but not how the threads interleave.
#include <gmock/gmock.h>

#include <cinttypes>
#include <random>

#include "android/StandIn.h"
#include "sim/clients/LatencyClient.h"
#include "support/Resources.h"
#include "system/storm/Peers.h"
#include "system/storm/ServiceChecks.h"
#include "system/storm/Visitors.h"
#include "wlan/UnlicensedWifiManager.h"

namespace storm {

void PrintTo(const LatencySettings& settings, std::ostream* out) {
    for (const sim::WdsService::Latency& level : settings.levels) {
        *out << "(" << level.uplink << ", " << level.downlink << ", " << level.connectionExtension
             << ") ";
    }
    *out << "priority " << settings.prioritizesDefaultData;
}

namespace {

using hal::latency2::Level;
using hal::latency2::SlotId;
using sim::Framework;

constexpr uint64_t kDefaultSeconds = 3;

uint64_t setting(const char* name, uint64_t fallback) {
    const char* text = getenv(name);
    return text != nullptr ? strtoull(text, nullptr, 0) : fallback;
}

uint64_t announceSeed() {
    const uint64_t seed = setting("VEK_STORM_SEED", std::random_device()());
    printf("VEK_STORM_SEED=%" PRIu64 "\n", seed);
    fflush(stdout);
    return seed;
}

/// What `read` answers once it has come to `wanted`, or else when the time is up.
template <typename Read, typename Value>
Value awaitValue(Read read, const Value& wanted) {
    Value value{};
    sim::waitUntil([&] { return (value = read()) == wanted; }, kPatience);
    return value;
}

class StormTest : public testing::Test {
protected:
    void rage() {
        const auto crowdAt = [this](Crowd& crowd, void (Storm::*keepPace)() const = nullptr) {
            return [this, &crowd, keepPace] {
                crowd.surge();
                if (keepPace != nullptr) {
                    (storm.*keepPace)();
                }
            };
        };
        storm.rage({crowdAt(frameworks), crowdAt(apiClients), crowdAt(latencyClients),
                    crowdAt(agentClients), crowdAt(ddsClients, &Storm::keepPaceWithDds),
                    crowdAt(rcsClients, &Storm::keepPaceWithRcs), [this] { modemFaults.strike(); },
                    [this] { modemTraffic.surge(); }, [this] { wlanWeather.strike(); }},
                   std::chrono::seconds(setting("VEK_STORM_SECONDS", kDefaultSeconds)));
        storm.printCounts();
    }

    /// Faults off, WLAN disconnected, the default data subscription known, and one last restart of
    /// the modem, which ends its calls too.
    void settle() {
        wlanWeather.clearUp();
        frameworks.disperse();
        storm.daemon.settle();

        // Whatever was reported last, each pair holds a change.
        framework.emplace();
        framework->reportWlan(Framework::connectedWlan());
        framework->reportWlan(Framework::disconnectedWlan());
        const auto slot = static_cast<Framework::Slot>(toInt(defaultData) + 1);
        framework->reportWwan(Framework::disconnectedWwan(slot));
        framework->reportWwan(Framework::connectedWwan(slot));
        storm.daemon.settle();

        storm.device.modem.restart();
        standin::awaitUmoCallbacks();
        storm.awaitModemClients();
        storm.daemon.settle();
    }

    /// One last client, who outbids all others for as long as it lives.
    void outbidAndDie() {
        constexpr auto kHighest = static_cast<uint32_t>(Level::L6);
        LatencySettings outbid = {.levels = {}, .prioritizesDefaultData = true};
        outbid.levels.fill({kHighest, kHighest, true});

        const sim::LatencyClientV2 client;
        client.prioritizeDefaultData(true);
        for (const SlotId slot : {SlotId::FIRST, SlotId::SECOND, SlotId::THIRD}) {
            client.setLevel({hal::latency2::Radio::WWAN, slot, Level::L6, Level::L6, true});
        }
        expectModemToHold(outbid);
    }

    void expectModemToHold(const LatencySettings& wanted) {
        storm.daemon.settle();
        const sim::WdsService& wds = storm.device.modem.wds;
        LatencySettings held = {.levels = {},
                                .prioritizesDefaultData = wds.prioritizesDefaultData()};
        for (uint32_t slot = 0; slot < kSimCount; ++slot) {
            held.levels[slot] = wds.latencyOf(slot + 1).value_or(sim::WdsService::Latency{});
        }
        EXPECT_EQ(held, wanted);
    }

    void expectEveryAnswerExactlyOnce() {
        for (const Crowd* crowd : {&apiClients, &agentClients, &ddsClients, &rcsClients}) {
            for (const std::shared_ptr<Visitor>& visitor : crowd->living()) {
                ASSERT_TRUE(sim::waitUntil([&] { return visitor->isServedInFull(); }, kPatience))
                    << visitor->describeAccounts();
            }
        }
    }

    void expectNothingToOutliveTheApiClients() {
        apiClients.disperse();
        storm.daemon.settle();
        EXPECT_THAT(storm.device.quality.agents(), testing::IsEmpty());

        // A framework that registers is asked for every network that is still wanted.
        framework->forgetWhatItHeard();
        framework->registerCallback();
        storm.daemon.settle();
        EXPECT_THAT(framework->networkRequests().takeAll(), testing::IsEmpty());
    }

    void expectRest() const {
        EXPECT_THAT(awaitValue(standin::heldWakeLocks, std::set<std::string>()),
                    testing::IsEmpty());
        EXPECT_EQ(awaitValue(threadCount, threadsAtStart), threadsAtStart);
    }

    void expectDescriptorsAsAtStart() {
        // The newest vacate keeps its way to the driver until the next one is prepared.
        storm.daemon.onMainThread([this] {
            Vek& vek = storm.daemon.vek();
            UnlicensedWifiManager::getInstance()->initialize(&vek.getSrm(), &vek.getCom());
        });
        EXPECT_EQ(awaitValue(openDescriptorCount, descriptorsAtStart), descriptorsAtStart);
    }

    Dice dice{announceSeed()};
    Storm storm;
    const long descriptorsAtStart = openDescriptorCount();
    const long threadsAtStart = threadCount();
    const SlotId defaultData = dice.between(SlotId::FIRST, SlotId::THIRD);

    Crowd frameworks{storm, dice.roll(), makeFramework, 2};
    Crowd apiClients{storm, dice.roll(), makeApiClient, 8};
    Crowd latencyClients{storm, dice.roll(), makeLatencyClient, 4};
    Crowd agentClients{storm, dice.roll(), makeAgentClient, 4};
    Crowd ddsClients{storm, dice.roll(), makeDdsClient, 4};
    Crowd rcsClients{storm, dice.roll(), makeRcsClient, 4};
    ModemFaults modemFaults{storm, dice.roll()};
    ModemTraffic modemTraffic{storm, dice.roll()};
    WlanWeather wlanWeather{storm, dice.roll()};

    /// The one that stays after the storm.
    std::optional<Framework> framework;
};

TEST_F(StormTest, LeavesEveryServiceWorkingAndNothingOwedOrHeld) {
    const size_t heapAtStart = heapInUse();
    rage();
    settle();
    outbidAndDie();

    expectModemToHold(mergeLatencyWishes(latencyClients, defaultData));
    expectEveryAnswerExactlyOnce();
    // Before the services are used again, which might let go of what the storm left held.
    expectRest();

    expectNothingToOutliveTheApiClients();
    expectEveryServiceToWork(storm, *framework);
    expectEveryAnswerExactlyOnce();
    expectRest();
    expectDescriptorsAsAtStart();
    printf("%ld descriptors and %ld threads; the heap went from %zu to %zu KiB\n",
           openDescriptorCount(), threadCount(), heapAtStart / 1024, heapInUse() / 1024);
}

}  // namespace
}  // namespace storm
