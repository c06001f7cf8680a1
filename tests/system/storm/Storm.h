#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "sim/clients/DdsClient.h"
#include "sim/clients/RcsClient.h"
#include "sim/device/Device.h"
#include "support/RunningDaemon.h"

namespace storm {

/// Far more than anything takes: the storm loads the machine itself, on top of whatever else does.
inline constexpr sim::Duration kPatience = 3 * sim::kPatience;

inline constexpr uint32_t kSimCount = 3;

enum Event {
    FRAMEWORK_CALL,
    FRAMEWORK_START,
    API_CALL,
    LATENCY_CALL,
    AGENT_CALL,
    DDS_CALL,
    RCS_CALL,
    CLIENT_ARRIVAL,
    CLIENT_DEATH,
    DEATH_IN_CALLBACK,
    CALL_FROM_CALLBACK,
    ANSWER,
    CLIENT_SERVED_IN_FULL,
    MODEM_RESTART,
    MODEM_REFUSAL,
    MODEM_STALL,
    MALFORMED_INDICATION,
    VOICE_CALL_CHANGE,
    BAND_DEMAND,
    KEEP_ALIVE,
    WLAN_DAEMON_RESTART,
    WLAN_FAULT,
    EVENT_KINDS,
};

/// The phone with the daemon on it, and what the threads that batter it have in common. Any thread.
class Storm {
public:
    /// One thread's next move.
    using Actor = std::function<void()>;

    /// Returns when the daemon has started and found the modem.
    Storm();
    ~Storm();

    /// Runs each actor over and over on a thread of its own: for `length`, and on a slow machine
    /// until every kind of event has happened. A failure ends it early.
    void rage(const std::vector<Actor>& actors, sim::Duration length);
    bool isRaging() const { return mRaging.load(std::memory_order_relaxed); }

    void count(Event event) { mCounts[event].fetch_add(1, std::memory_order_relaxed); }
    void printCounts() const;

    /// Fails the test.
    void fail(const std::string& what);

    /// Fails the test unless every client of the modem that outlasts a restart gets to work.
    void awaitModemClients();

    // These two services queue requests behind the modem's answers. Each of the following returns
    // when its queue has been worked off or the storm is over, which keeps the queues short.

    void keepPaceWithDds() const;
    void keepPaceWithRcs() const;

    /// Empties the peers' records of what they were sent.
    void forgetRequests();

    sim::Device device;
    sim::Supplicant p2pSupplicant{device.sockets, "p2p0"};
    RunningDaemon daemon{&device.quality};

private:
    bool hasSeenEverything() const;

    template <typename Message>
    void awaitWhileRaging(sim::Inbox<Message>& inbox) const;

    const sim::DdsClient mDdsResident;
    const sim::RcsClient mRcsResident{1};

    std::atomic<bool> mRaging = false;
    std::array<std::atomic<uint64_t>, EVENT_KINDS> mCounts{};
};

}  // namespace storm
