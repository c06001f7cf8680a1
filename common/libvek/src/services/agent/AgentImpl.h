#pragma once

#include <memory>
#include <mutex>
#include <set>

#include "factory/Creatable.h"
#include "modem/VekUmo.h"
#include "packages/UmoAgent.h"
#include "services/HalUtilBase.h"
#include "services/PendingCallbacks.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {

/// Passes clients' raw requests to the modem and tells them when its services come and go. Only
/// the DSD service is followed, so only requests for it are accepted.
///
/// Built and destroyed on the main thread, and it must outlive its clients. Requests are sent, and
/// clients are called, from the main loop.
class AgentImpl : public hal::factory::Creatable, public HalUtilBase {
public:
    AgentImpl(VekCom& com, VekUmo& umo, VekTimer& timer);
    ~AgentImpl() override;

    sp<IBase> createInstance(const hal::factory::Params& params) override;

    /// Checks and queues a request. With an empty callback it is sent and not answered.
    /// HIDL thread.
    StatusCode sendRequest(const sp<IAgent>& agent, const SendRequestParams& params,
                           const sp<ISendRequestCallback>& callback);

    /// Any thread.
    void enqueueEvent(std::unique_ptr<HalBaseEvent> event);

    /// Main loop; `data` is the core.
    static void handleEvents(int fd, void* data);
    static void handleEvent(AgentImpl* self, std::unique_ptr<HalBaseEvent> event);

    /// The modem interface's listeners. A response arrives while its request is being sent, and
    /// carries the request's callback as its cookie. Main loop.
    void procUmoResponse(const sp<UmoResponse>& response);
    void procUmoIndication(const sp<UmoIndication>& indication);

private:
    using UmoType = VekUmo::vek_umo_enum_type;

    struct SendRequestEvent;
    class SendRequestCallbackDeathRecipient;

    // What the core has registered with the modem interface, from construction to destruction.
    void init();
    void deinit();
    void registerUmoServicesUpCb();
    void registerUmoServicesDownCb();
    void releaseUmoServicesUpCb();
    void releaseUmoServicesDownCb();

    void send(SendRequestEvent& request);
    void answer(ISendRequestCallback* callback, StatusCode status, const hidl_string& reason,
                const hidl_vec<uint8_t>& bytes) const;

    /// Logs when the service is not up.
    bool checkServiceUp(UmoType type) const;
    /// Answers whether that was a change.
    bool setServiceUp(UmoType type, bool up);
    void umoDsdServiceUpCb() { umoServiceUpCb(VekUmo::VEK_UMO_DSD); }
    void umoDsdServiceDownCb() { umoServiceDownCb(VekUmo::VEK_UMO_DSD); }
    void umoServiceUpCb(UmoType type);
    void umoServiceDownCb(UmoType type);
    void releaseModemListeners(UmoType type);

    VekUmo& mUmo;
    EventQueue mEvents;
    PendingCallbacks mPendingCallbacks;

    mutable std::mutex mServicesUpMutex;
    std::set<UmoType> mServicesUp;
    /// Clients hear of a loss once, until some service is up again.
    bool mServicesLostSent = false;

    const UmoServiceCallback mDsdUpListener;
    const UmoServiceCallback mDsdDownListener;
    const UmoResponseListener mResponseListener;
    const UmoIndicationListener mIndicationListener;
};

}  // namespace vendor::ulv::hardware::data::umo::V1_0
