#pragma once

#include "packages/UmoAgent.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {

class AgentImpl;

/// One client's modem agent. HIDL thread.
class Agent : public IAgent {
public:
    explicit Agent(AgentImpl& impl);
    ~Agent() override;

    /// Enters the client in the core until it dies. The caller holds the object in an sp.
    void connect(const sp<IBase>& serviceCallback);
    void clientDied();

    Return<StatusCode> sendRequest(const SendRequestParams& params,
                                   const sp<ISendRequestCallback>& callback) override;
    Return<void> provideDump(const DumpAnswer& answer) override;

private:
    class DeathRecipient;

    const sp<DeathRecipient> mDeathRecipient;
    AgentImpl& mImpl;
};

}  // namespace vendor::ulv::hardware::data::umo::V1_0
