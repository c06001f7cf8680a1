// Months of a phone's life in a hurry. The heap is that of the whole process, peers included.
#include "bench/Figures.h"
#include "bench/WlanWatcher.h"
#include "sim/clients/AgentClient.h"
#include "sim/clients/ApiClient.h"
#include "sim/clients/DdsClient.h"
#include "sim/clients/LatencyClient.h"
#include "support/Resources.h"

namespace bench {
namespace {

using hal::constants::Rat;
using hal::constants::Slot;
using hal::latency2::Level;
using Token = sim::ClientProcess::Token;

// Turns taken before the baseline is read, so that memory which is allocated once and then kept,
// such as the capacity of containers, does not count as growth.
constexpr int kWarmUpTurns = 10;
// Also the length of kLives, as one burst goes before each life. 10 bursts of 100 make the 1,000
// reports of a turn.
constexpr int kBurstsPerTurn = 10;
constexpr size_t kReportsPerBurst = 100;
constexpr double kBytesPerKib = 1024;

constexpr Level kGameLevel = Level::L2;
constexpr auto kGroup = sim::RcsClient::SettingsId::USER_AGENT_STRING;

// Each of these is one client, which is served and then dies with all that it has set up.

void liveAsWatcher(Stage& stage) {
    sim::ApiClient client;
    client.watchNetConfig();
    client.watchProfile("video");
    stage.require(client.wlanConfigs().next().has_value(), "a new client was told nothing");
}

void liveAsRequester(Stage& stage) {
    sim::ApiClient client;
    client.requestNetwork({Rat::DEDICATED_1, Slot::FIRST});
    // Only a bring-up counts as the answer; any other request in the queue is passed over.
    const auto isBringUp = [](const auto& request) { return request.bringUp; };
    stage.require(stage.framework.networkRequests().nextWhere(isBringUp).has_value(),
                  "a network was not brought up");
}

void liveAsLatencyClientV1(Stage& stage) {
    const sim::LatencyClientV1 client;
    // The first version may answer with more than was asked: for L3 both L3 and L4 pass, while L2
    // fails.
    stage.require(client.setLevel(Level::L3, Level::L3).uplink >= Level::L3, "a level was refused");
}

void liveAsLatencyClientV2(Stage& stage) {
    const sim::LatencyClientV2 client;
    client.prioritizeDefaultData(true);
    stage.require(client.setLevel({.uplink = Level::L4}).uplink == Level::L4,
                  "a level was refused");
}

// The token is a template argument so that each instance has the plain signature that kLives
// stores.
template <Token kToken>
void liveAsAgentClient(Stage& stage) {
    const sim::AgentClient client(kToken);
    client.sendRequest(sim::AgentClient::foregroundApps("org.example.maps"));
    stage.require(client.responses().next().has_value(), "the agent did not answer");
}

template <Token kToken>
void liveAsDdsClient(Stage& stage) {
    const sim::DdsClient client(kToken);
    client.subscribe();
    client.switchFeature(true);
    client.setPreferences({{"org.example.maps", {{"89", 1}}, 1}});
    stage.require(client.setResults().next().has_value(), "a preference got no answer");
}

template <uint32_t kSlot>
void liveAsRcsClient(Stage& stage) {
    const sim::RcsClient client(kSlot);
    client.watch(kGroup);
    client.get(kGroup);
    stage.require(client.readings().next().has_value(), "RCS did not answer");
}

// takeTurn calls each entry unchecked. One entry too many would not compile, but one too few would
// leave a null pointer at the end, so the list and kBurstsPerTurn must change together.
constexpr void (*kLives[kBurstsPerTurn])(Stage&) = {
    liveAsWatcher,
    liveAsRequester,
    liveAsLatencyClientV1,
    liveAsLatencyClientV2,
    liveAsAgentClient<Token::GIVEN>,
    liveAsAgentClient<Token::EMPTY>,
    liveAsDdsClient<Token::GIVEN>,
    liveAsDdsClient<Token::EMPTY>,
    liveAsRcsClient<Stage::kSim>,
    liveAsRcsClient<Stage::kSim + 1>,
};

// Keeps one watcher and one latency client alive through all turns, while the clients in kLives
// come and go around them.
class Life {
public:
    // Handed in by the caller, so that the turns of the warm-up stay out of the reported work.
    struct Counts {
        size_t reports = 0;
        size_t deaths = 0;
        size_t restarts = 0;
    };

    explicit Life(Stage& stage)
        : mStage(stage), mWatcher(stage, [this](const auto&) { ++mHeard; }) {
        mGame.setLevel({.uplink = kGameLevel, .downlink = kGameLevel});
    }

    void takeTurn(Counts& counts) {
        for (const auto live : kLives) {
            counts.reports += reportBurst();
            live(mStage);
            // The client was a local of the function just called, so it is gone by now.
            ++counts.deaths;
        }
        restartModem();
        ++counts.restarts;
        // The peers' records lie in the same heap as the daemon. Kept from turn to turn, they
        // would pass for growth.
        mStage.forgetWhatWasHeard();
    }

private:
    /// Loses the WLAN, finds it again and changes it over and over. Answers how many reports that
    /// took.
    size_t reportBurst() {
        mHeard = 0;
        mStage.framework.reportWlan(sim::Framework::disconnectedWlan());
        // Starts at 1 because the disconnection was the first report: 1 + 99 = 100.
        for (size_t report = 1; report < kReportsPerBurst; ++report) {
            mStage.reportChangedWlan();
        }
        // A report is only queued when its call returns, and the watcher counts on the main
        // thread, so the count is complete only after this.
        mStage.daemon.settle();
        mStage.require(mHeard == kReportsPerBurst, "a report went unheard");
        return mHeard;
    }

    void restartModem() {
        constexpr auto kLevel = static_cast<uint32_t>(kGameLevel);
        constexpr sim::WdsService::Latency kLatency = {.uplink = kLevel, .downlink = kLevel};
        mStage.restartModem();
        // mGame asked for its level once, in the constructor, so after a restart the daemon itself
        // has to bring it back. The exact comparison also fails if the L3 or L4 of a dead client
        // still applies.
        mStage.await([&] { return mStage.device.modem.wds.latencyOf(Stage::kSim) == kLatency; },
                     "the latency level did not outlast a restart");
    }

    Stage& mStage;
    std::atomic<size_t> mHeard = 0;
    // Stands after mHeard, which its callback increments, so that it is destroyed first.
    WlanWatcher mWatcher;
    sim::LatencyClientV2 mGame;
};

}  // namespace

Reading measureHeap(Stage& stage, benchmark::State& state) {
    Life life(stage);
    Life::Counts warmUp;
    for (int turn = 0; turn < kWarmUpTurns; ++turn) {
        life.takeTurn(warmUp);
    }

    Life::Counts counts;
    // Read after Life is built and warmed up, so neither its clients nor their first allocations
    // are in the difference.
    const auto before = static_cast<double>(heapInUse());
    while (state.KeepRunning()) {
        life.takeTurn(counts);
    }
    const auto after = static_cast<double>(heapInUse());

    // The growth over all counted turns together, not for each: 2,048 bytes more give 2. It is
    // negative if the heap has shrunk.
    return {.figure = (after - before) / kBytesPerKib,
            .work = std::to_string(counts.reports) + " reports, " + std::to_string(counts.deaths) +
                    " client deaths, " + std::to_string(counts.restarts) + " modem restarts"};
}

}  // namespace bench
