#pragma once

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "clients/VekWqeInterface.h"

namespace sim {

/// A WLAN quality implementation that measures nothing: its agents report the results that they
/// are given.
class QualityEvaluator : public VekWqeInterface {
public:
    struct AgentState {
        ProfileMapKey key;
        /// How often it was told of a client.
        int registrations = 0;

        bool operator==(const AgentState&) const = default;
    };

    enum class Fault { NONE, CREATES_NO_AGENT, DESTROYS_NO_AGENT };

    QualityEvaluator();
    ~QualityEvaluator() override;

    /// Has every agent of `profile` report `result`. Main thread.
    void report(const std::string& profile, WqeResult result);

    /// The living agents, oldest first. Any thread.
    std::vector<AgentState> agents() const;

    /// Agents made from now on report `result` as soon as they get their observer. Any thread.
    void setFirstResult(WqeResult result);

    /// Any thread.
    void setFault(Fault fault);

    // VekWqeInterface, on the main thread.
    VekWqeAgent* createAgent(const std::string& profile, VekTimer& timer, VekCom& com) override;
    VekWqeAgent* createAgent(const std::string& profile, VekTimer& timer, VekCom& com,
                             const _CQEClientOverrides& overrides,
                             const std::string& operatorName) override;
    int destroyAgent(VekWqeAgent* agent) override;

private:
    class Agent;

    /// The observer of the agent for `key`, if that still lives.
    WqeObserver* observerOf(const ProfileMapKey& key) const;

    /// Guards the three below and the agents' states.
    mutable std::mutex mMutex;
    std::list<Agent> mAgents;
    std::optional<WqeResult> mFirstResult;
    Fault mFault = Fault::NONE;
};

}  // namespace sim
