#include "services/agent/Agent.h"

#include "runtime/VekMsg.h"
#include "services/ClientDeathRecipient.h"
#include "services/agent/AgentImpl.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

class Agent::DeathRecipient : public ClientDeathRecipient<Agent> {
    void logDeath(int cookie, const void* who) const override {
        VEK_LOGD("Umo Agent died. cookie:%d, who: %p", cookie, who);
    }
};

Agent::Agent(AgentImpl& impl) : mDeathRecipient(sp<DeathRecipient>::make()), mImpl(impl) {}

Agent::~Agent() = default;

void Agent::connect(const sp<IBase>& serviceCallback) {
    VEK_LOGD("New Umo Agent %p, sp count = %d", this, getStrongCount());
    mImpl.addService(this, serviceCallback);
    mDeathRecipient->watch(serviceCallback, *this);
}

void Agent::clientDied() {
    mImpl.removeService(this);
}

Return<StatusCode> Agent::sendRequest(const SendRequestParams& params,
                                      const sp<ISendRequestCallback>& callback) {
    return mImpl.sendRequest(this, params, callback);
}

Return<void> Agent::provideDump(const DumpAnswer& answer) {
    answer(StatusCode::FAILED, {"provideDump not supported yet"});
    return Void();
}

}  // namespace vendor::ulv::hardware::data::umo::V1_0
