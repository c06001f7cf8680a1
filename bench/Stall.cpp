// While the main loop and the RCS worker both wait for the modem, clients keep coming, calling
// every service and dying.
#include <thread>

#include "bench/Figures.h"
#include "bench/WlanWatcher.h"
#include "sim/clients/AgentClient.h"
#include "sim/clients/ApiClient.h"
#include "sim/clients/DdsClient.h"
#include "sim/clients/LatencyClient.h"

namespace bench {
namespace {

using hal::constants::Rat;
using hal::constants::Slot;
using hal::latency2::Level;

constexpr auto kStall = std::chrono::seconds(1);
// Spreads the rounds over the stall instead of calling without a break.
constexpr auto kPauseBetweenRounds = std::chrono::milliseconds(20);

constexpr auto kGroup = sim::RcsClient::SettingsId::USER_AGENT_STRING;
constexpr size_t kDocumentSize = 4500;

/// Makes the calls and keeps the time of the slowest, as its client saw it.
class Caller {
public:
    // The stage is kept by reference and must outlive the caller, which measureStall uses for all
    // of its turns.
    explicit Caller(Stage& stage) : mStage(stage) {}

    // Each helper holds its clients in locals, so they die when it returns, and the next helper
    // already calls into a daemon that has those deaths to handle.
    void callEveryService() {
        callServer();
        callApi();
        callLatency();
        callAgent();
        callSubscriptionManager();
        callRcs();
        // What the deaths of these clients cost the HIDL thread, the next caller has to wait.
        time([&] { mStage.framework.dump(); });
    }

    Clock::duration slowest() const { return mSlowest; }
    size_t calls() const { return mCalls; }

private:
    template <typename Call>
    void time(Call call) {
        // One maximum covers every kind of call: 2 ms, 5 ms and 3 ms leave 5 ms.
        mSlowest = std::max(mSlowest, timeOf(call));
        ++mCalls;
    }

    // Building a client is timed as a call of its own. Its destruction is not, as it happens when
    // the caller's pointer goes out of scope.
    template <typename Client, typename... Args>
    std::unique_ptr<Client> connect(Args... args) {
        std::unique_ptr<Client> client;
        time([&] { client = std::make_unique<Client>(args...); });
        return client;
    }

    void callServer() {
        sim::Framework& framework = mStage.framework;
        time([&] { framework.registerCallback(); });
        // The only changed WLAN report of a round. callDuringStall relies on this when it compares
        // the reports heard with the rounds.
        time([&] { mStage.reportChangedWlan(); });
        time([&] { framework.reportWwan(sim::Framework::connectedWwan()); });
        time([&] { framework.reportDefaultNetwork(Rat::WLAN); });
    }

    void callApi() {
        const sim::ApiClient::Network network = {Rat::DEDICATED_1, Slot::FIRST};
        const auto client = connect<sim::ApiClient>();
        time([&] { client->watchNetConfig(); });
        time([&] { client->watchProfile("video"); });
        time([&] { client->requestNetwork(network); });
        time([&] { client->queryNetwork(network); });
        time([&] { client->releaseNetwork(network); });
        time([&] { client->unwatchProfile("video"); });
        time([&] { client->unwatchNetConfig(); });
    }

    // The first client is still alive while the second one calls, so the daemon has clients of
    // both versions at once.
    void callLatency() {
        const auto first = connect<sim::LatencyClientV1>();
        time([&] { first->setLevel(Level::L3, Level::L3); });
        time([&] { first->prioritizeDefaultData(true); });
        const auto second = connect<sim::LatencyClientV2>();
        time([&] { second->setLevel({.uplink = Level::L4, .downlink = Level::L4}); });
        time([&] { second->prioritizeDefaultData(true); });
    }

    void callAgent() {
        const auto client = connect<sim::AgentClient>();
        const auto request = sim::AgentClient::foregroundApps("org.example.maps");
        // Checks only that the request was taken. Waiting for the response here would mean waiting
        // for the stalled main loop.
        time([&] { accepted(client->sendRequest(request)); });
    }

    void callSubscriptionManager() {
        const auto client = connect<sim::DdsClient>();
        time([&] { accepted(client->subscribe()); });
        time([&] { accepted(client->switchFeature(true)); });
        time([&] { accepted(client->setPreferences({{"org.example.maps", {{"89", 1}}, 1}})); });
        time([&] { accepted(client->getPreferences()); });
        time([&] { accepted(client->clearPreferences()); });
    }

    void callRcs() {
        const auto client = connect<sim::RcsClient>(Stage::kSim);
        time([&] { client->upload({.config = std::vector<uint8_t>(kDocumentSize)}); });
        time([&] { client->watch(kGroup); });
        time([&] {
            client->set({.settingsId = kGroup, .stringData = {{hal::rcs1_1::IMS_USER_AGENT, "a"}}});
        });
        time([&] { client->get(kGroup); });
        time([&] { client->unwatch(kGroup); });
    }

    // A template because the agent and the subscription manager are both checked here, whatever
    // status type each returns.
    template <typename StatusCode>
    void accepted(StatusCode status) const {
        mStage.require(status == StatusCode::OK, "a call was refused");
    }

    Stage& mStage;
    Clock::duration mSlowest{};
    size_t mCalls = 0;
};

/// Stalls the modem, and returns once the main loop and the RCS worker are caught in a request.
void stallModem(Stage& stage, const sim::LatencyClientV2& game) {
    sim::Modem& modem = stage.device.modem;
    // Drops earlier requests, so that the two awaited below can only be ones made from here on.
    modem.forgetRequests();
    for (sim::ModemService* service : modem.services()) {
        service->stall();
    }
    // The level is meant for the main loop and the reading for the RCS worker. Both are asked for
    // only after every service has stalled, or they could be answered at once.
    game.setLevel({.uplink = Level::L2, .downlink = Level::L2});
    stage.messenger.get(kGroup);
    stage.require(modem.wds.requests.next() && modem.imss.requests.next(),
                  "the stalled modem was asked nothing");
}

/// Returns when the daemon has worked off all that was asked of it during the stall.
void healModem(Stage& stage) {
    stage.device.modem.heal();
    // Each service answers in the order in which it was asked.
    const sim::DdsClient settings;
    // This answer comes from the main loop, so its arrival shows that the loop is running again.
    settings.getPreferences();
    stage.messenger.get(kGroup);
    // One reading was asked for in stallModem and the other just above, hence two.
    stage.await([&] { return stage.messenger.readings().size() == 2; }, "RCS stayed stalled");
    // The next stall takes an empty list as its sign that RCS is held up, so nothing may be left
    // over.
    stage.messenger.readings().takeAll();
    stage.require(settings.getResults().next().has_value(), "the main loop stayed stalled");
    // Lets the queued reports reach the watcher before the caller compares its count.
    stage.daemon.settle();
}

void callDuringStall(Stage& stage, Caller& caller) {
    // Declared before the watcher, whose callback increments it, so that it is destroyed after the
    // watcher.
    std::atomic<size_t> heard = 0;
    // Must be built before the stall, as its constructor waits for the main loop to settle. Its
    // destructor waits likewise, and so has to run after healModem.
    const WlanWatcher watcher(stage, [&](const auto&) { ++heard; });
    const sim::LatencyClientV2 game;

    const Clock::time_point start = Clock::now();
    stallModem(stage, game);
    size_t rounds = 0;
    for (; Clock::now() - start < kStall; ++rounds) {
        caller.callEveryService();
        // Proof that both threads are still caught: no report has come through the main loop and
        // no reading through the RCS worker.
        const bool isStalled = heard == 0 && stage.messenger.readings().empty();
        // A round that ends after the second is over is not judged: one that runs from 0.99 s to
        // 1.01 s passes either way.
        stage.require(isStalled || Clock::now() - start >= kStall, "the stall held nothing up");
        // Sleeps no longer than the stall lasts: at 0.99 s that is 10 ms instead of 20. A time
        // already past returns at once.
        std::this_thread::sleep_until(std::min(Clock::now() + kPauseBetweenRounds, start + kStall));
    }

    healModem(stage);
    // With one changed report in each round, 40 rounds must be heard as exactly 40 changes, none
    // dropped or merged.
    stage.require(rounds > 0 && heard == rounds, "reports were lost in the stall");
}

}  // namespace

// The slowest call of all turns is set against the length of a stall, 1,000 ms. A call that had
// waited for the modem would come close to it.
Reading measureStall(Stage& stage, benchmark::State& state) {
    Caller caller(stage);
    while (state.KeepRunning()) {
        callDuringStall(stage, caller);
    }
    return {Milliseconds(caller.slowest()).count(), Milliseconds(kStall).count(),
            std::to_string(caller.calls()) + " calls"};
}

}  // namespace bench
