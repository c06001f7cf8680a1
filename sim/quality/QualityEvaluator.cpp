/*
 * Hands out agents that pass on the quality results they are given. createAgent() adds an agent to
 * a list, attachObserver() gives it an observer and may report a first result at once, report()
 * sends later results, and destroyAgent() takes the agent off the list. The mutex is released
 * before an observer is called, because the observer may destroy agents, which takes the same
 * mutex.
 */
#include "sim/quality/QualityEvaluator.h"

#include <algorithm>

namespace sim {
namespace {

constexpr int kNotDestroyed = -1;

}  // namespace

class QualityEvaluator::Agent : public VekWqeAgent {
public:
    // The first result is copied at creation, so a later setFirstResult() does not reach this
    // agent. The mutex belongs to the evaluator.
    Agent(std::mutex& mutex, ProfileMapKey key, std::optional<WqeResult> firstResult)
        : state{std::move(key)}, mMutex(mutex), mFirstResult(firstResult) {}

    void attachObserver(WqeObserver* attached) override {
        observer = attached;
        // A copy, since reporting may destroy this agent.
        if (std::optional<WqeResult> result = mFirstResult) {
            attached->onResultAvailable(*result);
        }
    }

    void onClientRegistered() override {
        const std::lock_guard lock(mMutex);
        ++state.registrations;
    }

    AgentState state;
    WqeObserver* observer = nullptr;

private:
    std::mutex& mMutex;
    const std::optional<WqeResult> mFirstResult;
};

QualityEvaluator::QualityEvaluator() = default;

QualityEvaluator::~QualityEvaluator() = default;

// Walks a copy of the states and looks up each observer just before its call. If the observer of
// agent A destroys agent B, the lookup for B gives null and B is skipped.
void QualityEvaluator::report(const std::string& profile, WqeResult result) {
    // Each report may destroy any of the agents.
    for (const AgentState& agent : agents()) {
        WqeObserver* observer = agent.key.profileName == profile ? observerOf(agent.key) : nullptr;
        // Null as well for an agent that has no observer yet.
        if (observer != nullptr) {
            observer->onResultAvailable(result);
        }
    }
}

WqeObserver* QualityEvaluator::observerOf(const ProfileMapKey& key) const {
    const std::lock_guard lock(mMutex);
    // The newest, since an agent that refused to be destroyed may have the same key.
    const auto agent = std::find_if(mAgents.rbegin(), mAgents.rend(),
                                    [&](const Agent& each) { return each.state.key == key; });
    return agent != mAgents.rend() ? agent->observer : nullptr;
}

std::vector<QualityEvaluator::AgentState> QualityEvaluator::agents() const {
    const std::lock_guard lock(mMutex);
    std::vector<AgentState> states;
    states.reserve(mAgents.size());
    for (const Agent& agent : mAgents) {
        states.push_back(agent.state);
    }
    return states;
}

void QualityEvaluator::setFirstResult(WqeResult result) {
    const std::lock_guard lock(mMutex);
    mFirstResult = result;
}

void QualityEvaluator::setFault(Fault fault) {
    const std::lock_guard lock(mMutex);
    mFault = fault;
}

VekWqeAgent* QualityEvaluator::createAgent(const std::string& profile, VekTimer& timer,
                                           VekCom& com) {
    return createAgent(profile, timer, com, {}, kDefaultOperator);
}

VekWqeAgent* QualityEvaluator::createAgent(const std::string& profile, VekTimer& /*timer*/,
                                           VekCom& /*com*/, const _CQEClientOverrides& overrides,
                                           const std::string& operatorName) {
    const std::lock_guard lock(mMutex);
    if (mFault == Fault::CREATES_NO_AGENT) {
        return nullptr;
    }
    // A list never moves its elements, so this pointer stays valid until destroyAgent() removes
    // the agent.
    return &mAgents.emplace_back(mMutex, ProfileMapKey{operatorName, profile, overrides},
                                 mFirstResult);
}

int QualityEvaluator::destroyAgent(VekWqeAgent* agent) {
    const std::lock_guard lock(mMutex);
    const auto isAgent = [&](const Agent& each) { return &each == agent; };
    // With the fault set, the && stops before remove_if(), so the agent stays in the list. Agents
    // are compared by address, so null or an unknown pointer removes nothing and fails too.
    const bool isDestroyed = mFault != Fault::DESTROYS_NO_AGENT && mAgents.remove_if(isAgent) != 0;
    return isDestroyed ? kDestroyed : kNotDestroyed;
}

}  // namespace sim
