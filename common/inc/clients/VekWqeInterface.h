// WLAN quality evaluation, which the host supplies. Everything is called on the main thread.
#pragma once

#include <string>

#include "clients/WqeObserver.h"

class VekCom;
class VekTimer;

/// Judges the WLAN for one profile.
class VekWqeAgent {
public:
    virtual ~VekWqeAgent() = default;

    /// From now on the agent reports every new result to `observer`, on the main thread.
    virtual void attachObserver(WqeObserver* observer) = 0;

    /// Follows each registration for the agent's profile.
    virtual void onClientRegistered() = 0;
};

/// Makes and owns the agents, which may use the main timer and loop for their own work.
class VekWqeInterface {
public:
    static constexpr int kDestroyed = 0;

    virtual ~VekWqeInterface() = default;

    /// The agent of the internet profile, or null.
    virtual VekWqeAgent* createAgent(const std::string& profile, VekTimer& timer, VekCom& com) = 0;

    /// The agent of any other profile, or null.
    virtual VekWqeAgent* createAgent(const std::string& profile, VekTimer& timer, VekCom& com,
                                     const _CQEClientOverrides& overrides,
                                     const std::string& operatorName) = 0;

    /// Returns kDestroyed when the agent is gone. It may be called while the agent is reporting.
    virtual int destroyAgent(VekWqeAgent* agent) = 0;
};
