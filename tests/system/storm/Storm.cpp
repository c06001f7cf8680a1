/*
 * Runs the storm: rage starts a thread for each actor and polls until the time is up and every
 * kind of event has been counted, or until fail ends it early. The flag mRaging ties it together,
 * since the actor threads and the keepPace waits all stop once it is false. awaitModemClients and
 * forgetRequests bring the device to a known state before and after.
 */
#include "system/storm/Storm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace storm {
namespace {

// Indexed by Event in printCounts, so the order must follow the enum. The assertion below compares
// only the sizes and would not notice two names swapped.
constexpr const char* kEventNames[] = {
    "framework calls",
    "framework starts",
    "API calls",
    "latency calls",
    "agent calls",
    "data-subscription calls",
    "RCS calls",
    "clients that came",
    "clients that died",
    "clients that died in a callback",
    "calls from a callback",
    "answers that were owed",
    "clients that left with every answer",
    "modem restarts",
    "spells of modem refusals",
    "modem stalls",
    "malformed indications",
    "changes of a voice call",
    "demands of the band",
    "keep-alives",
    "supplicant and hostapd restarts",
    "spells of WLAN faults",
};
static_assert(std::size(kEventNames) == EVENT_KINDS);

// One look into an inbox. It bounds how long a waiting thread takes to notice that the storm is
// over.
constexpr auto kGlance = std::chrono::milliseconds(10);

}  // namespace

Storm::Storm() {
    awaitModemClients();
    daemon.onMainThread([this] { daemon.vek().getSrm().startMonitorBssid(); });
    daemon.settle();
}

Storm::~Storm() {
    // The measurement library outlives the supplicant whose channel it asks for.
    device.measurement.p2pGroupEnds();
}

void Storm::rage(const std::vector<Actor>& actors, sim::Duration length) {
    // Set before the first thread starts, which would otherwise find the storm over and return at
    // once.
    mRaging = true;
    std::vector<std::thread> threads;
    for (const Actor& actor : actors) {
        // The actor is captured by reference. That holds because every thread is joined before
        // this function returns and the caller's vector goes away.
        threads.emplace_back([this, &actor] {
            while (isRaging()) {
                actor();
            }
        });
    }
    const auto end = std::chrono::steady_clock::now() + length;
    const auto isOver = [&] {
        // Done at every poll, so that the records of the peers do not pile up during a long storm.
        forgetRequests();
        return !isRaging() || (std::chrono::steady_clock::now() >= end && hasSeenEverything());
    };
    // An event that never happens costs kPatience beyond the length and then fails the test.
    EXPECT_TRUE(sim::waitUntil(isOver, length + kPatience)) << "some kind of event never happened";
    mRaging = false;
    for (std::thread& thread : threads) {
        thread.join();
    }
}

bool Storm::hasSeenEverything() const {
    return std::all_of(mCounts.begin(), mCounts.end(),
                       [](const auto& count) { return count.load(std::memory_order_relaxed) > 0; });
}

void Storm::printCounts() const {
    for (size_t event = 0; event < EVENT_KINDS; ++event) {
        printf("%12" PRIu64 " %s\n", mCounts[event].load(), kEventNames[event]);
    }
    fflush(stdout);
}

// Clearing the flag makes rage and all its threads wind up early.
void Storm::fail(const std::string& what) {
    ADD_FAILURE() << what;
    mRaging = false;
}

void Storm::awaitModemClients() {
    const sim::Modem& modem = device.modem;
    const std::pair<const char*, std::function<bool()>> clients[] = {
        {"DSD", [&] { return modem.dsd.isListening(DSD_PRIMARY_SUBS); }},
        {"second DSD", [&] { return modem.dsd.isListening(DSD_SECONDARY_SUBS); }},
        {"WDS", [&] { return modem.wds.clientCount() == 1; }},
        {"IMSA", [&] { return modem.imsa.isWatched(IMSA_PRIMARY_SUBSCRIPTION); }},
        {"second IMSA", [&] { return modem.imsa.isWatched(IMSA_SECONDARY_SUBSCRIPTION); }},
        {"voice", [&] { return modem.voice.isWatched(); }},
        {"IMS settings", [&] { return modem.imss.isBound(0); }},
    };
    // Each client gets the full kPatience. The first one missing ends the check, so there is one
    // failure and not a string of them.
    for (const auto& [name, isAtWork] : clients) {
        if (!sim::waitUntil(isAtWork, kPatience)) {
            return fail(std::string("the ") + name + " client did not come back to the modem");
        }
    }
}

template <typename Message>
void Storm::awaitWhileRaging(sim::Inbox<Message>& inbox) const {
    // Ends with the first message or with the storm, whichever comes first. Without the flag, an
    // answer that a modem fault swallowed would block the thread and the join in rage.
    while (isRaging() && !inbox.next(kGlance)) {
    }
}

void Storm::keepPaceWithDds() const {
    mDdsResident.getPreferences();
    awaitWhileRaging(mDdsResident.getResults());
}

void Storm::keepPaceWithRcs() const {
    mRcsResident.get(sim::RcsClient::SettingsId::USER_AGENT_STRING);
    awaitWhileRaging(mRcsResident.readings());
}

void Storm::forgetRequests() {
    device.modem.forgetRequests();
    device.supplicant.commands.takeAll();
    device.hostapd.commands.takeAll();
    device.driver.tosRequests.takeAll();
    p2pSupplicant.commands.takeAll();
    // The resident client is sent these as well, and nothing else here reads them.
    mRcsResident.reconfigRequests().takeAll();
}

}  // namespace storm
