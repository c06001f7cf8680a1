#include "services/agent/AgentImpl.h"

#include <cinttypes>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "services/Listener.h"
#include "services/agent/Agent.h"
#include "services/agent/AgentTransposer.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr uint32_t kSendRequestEvent = 1;

}  // namespace

struct AgentImpl::SendRequestEvent : HalBaseEvent {
    SendRequestEvent(UmoType type, const SendRequestParams& params,
                     sp<ISendRequestCallback> callback)
        : type(type),
          messageId(params.messageId),
          subscription(transpose(params.subscription)),
          instance(params.instance),
          ifname(params.ifname),
          payload(params.payload),
          callback(std::move(callback)) {}

    uint32_t getVal() const override { return kSendRequestEvent; }

    UmoType type;
    uint32_t messageId;
    SubscriptionType subscription;
    uint32_t instance;
    std::string ifname;
    std::vector<uint8_t> payload;
    sp<ISendRequestCallback> callback;
};

class AgentImpl::SendRequestCallbackDeathRecipient : public hidl_death_recipient {
public:
    explicit SendRequestCallbackDeathRecipient(AgentImpl& impl) : mImpl(impl) {}

    void serviceDied(uint64_t cookie, const wp<IBase>& who) override {
        VEK_LOGD("Request callback dead. cookie:%d, who: %p", toInt(cookie), who.unsafe_get());
        mImpl.mPendingCallbacks.markDead(cookie);
    }

private:
    AgentImpl& mImpl;
};

AgentImpl::AgentImpl(VekCom& com, VekUmo& umo, VekTimer& /*timer*/)
    : Creatable("createUmoIAgent"),
      mUmo(umo),
      mEvents(com, handleEvents, this, kSignalOptions),
      mPendingCallbacks(sp<SendRequestCallbackDeathRecipient>::make(*this)),
      mDsdUpListener(makeListener(this, &AgentImpl::umoDsdServiceUpCb)),
      mDsdDownListener(makeListener(this, &AgentImpl::umoDsdServiceDownCb)),
      mResponseListener(makeListener(this, &AgentImpl::procUmoResponse)),
      mIndicationListener(makeListener(this, &AgentImpl::procUmoIndication)) {
    init();
}

AgentImpl::~AgentImpl() {
    deinit();
}

void AgentImpl::init() {
    registerUmoServicesUpCb();
    registerUmoServicesDownCb();
}

void AgentImpl::deinit() {
    releaseUmoServicesUpCb();
    releaseUmoServicesDownCb();
    for (const UmoType type : mServicesUp) {
        releaseModemListeners(type);
    }
}

void AgentImpl::registerUmoServicesUpCb() {
    mUmo.registerServiceUpCb(VekUmo::VEK_UMO_DSD, mDsdUpListener);
}

void AgentImpl::registerUmoServicesDownCb() {
    mUmo.registerServiceDownCb(VekUmo::VEK_UMO_DSD, mDsdDownListener);
}

void AgentImpl::releaseUmoServicesUpCb() {
    mUmo.releaseServiceUpCb(VekUmo::VEK_UMO_DSD, mDsdUpListener);
}

void AgentImpl::releaseUmoServicesDownCb() {
    mUmo.releaseServiceDownCb(VekUmo::VEK_UMO_DSD, mDsdDownListener);
}

sp<IBase> AgentImpl::createInstance(const hal::factory::Params& params) {
    const auto agent = sp<Agent>::make(*this);
    agent->connect(params.token);
    return agent;
}

StatusCode AgentImpl::sendRequest(const sp<IAgent>& agent, const SendRequestParams& params,
                                  const sp<ISendRequestCallback>& callback) {
    if (!isValidService(agent)) {
        VEK_LOGE("Error: sendUmoRequest on invalid agent");
        return StatusCode::FAILED;
    }
    const std::optional<UmoType> type = transpose(params.serviceType);
    if (!type) {
        VEK_LOGD("Error: transpose for serviceType failed");
        return StatusCode::INVALID_SERVICE;
    }
    if (!checkServiceUp(*type)) {
        return StatusCode::SERVICE_NOT_UP;
    }
    mPendingCallbacks.add(callback);
    enqueueEvent(std::make_unique<SendRequestEvent>(*type, params, callback));
    return StatusCode::OK;
}

void AgentImpl::enqueueEvent(std::unique_ptr<HalBaseEvent> event) {
    mEvents.post(std::move(event));
}

void AgentImpl::handleEvents(int fd, void* data) {
    LoopSignal::acknowledge(fd, kLogModule);
    auto* self = static_cast<AgentImpl*>(data);
    if (self == nullptr) {
        VEK_LOGE("AgentImpl is NULL in handleEvents");
        return;
    }
    // An answer may bring on a new request at once. It waits for the next wake-up, or a client
    // that always asks again would keep the loop from everything else.
    self->mEvents.takeQueued(
        [self](std::unique_ptr<HalBaseEvent> event) { handleEvent(self, std::move(event)); });
}

void AgentImpl::handleEvent(AgentImpl* self, std::unique_ptr<HalBaseEvent> event) {
    if (self == nullptr || event == nullptr) {
        VEK_LOGE("handleEvent: AgentImpl or evt is null");
    } else if (event->getVal() != kSendRequestEvent) {
        VEK_LOGE("Unknown AgentImpl event %u received", event->getVal());
    } else {
        self->send(static_cast<SendRequestEvent&>(*event));
    }
}

void AgentImpl::send(SendRequestEvent& request) {
    // The service may have gone down since the request was accepted, and its listener with it.
    if (checkServiceUp(request.type)) {
        mUmo.sendRequest(request.type, request.messageId, request.payload, request.subscription,
                         request.instance, request.ifname, request.callback.get());
    } else {
        answer(request.callback.get(), StatusCode::SERVICE_NOT_UP, {}, {});
    }
    mPendingCallbacks.remove(request.callback);
}

void AgentImpl::procUmoResponse(const sp<UmoResponse>& response) {
    if (response == nullptr) {
        VEK_LOGE("Invalid response");
        return;
    }
    const std::optional<StatusCode> status = transpose(response->status);
    if (!status) {
        VEK_LOGE("Error: transpose for status failed");
        return;
    }
    answer(static_cast<ISendRequestCallback*>(response->cookie), *status, response->text,
           response->bytes);
}

void AgentImpl::procUmoIndication(const sp<UmoIndication>& indication) {
    if (indication == nullptr) {
        VEK_LOGE("Invalid indication");
    }
}

void AgentImpl::answer(ISendRequestCallback* callback, StatusCode status, const hidl_string& reason,
                       const hidl_vec<uint8_t>& bytes) const {
    if (callback == nullptr) {
        return;
    }
    if (const uint64_t cookie = hal::identityOf(callback); mPendingCallbacks.isDead(cookie)) {
        VEK_LOGD("Request callback with cookie %" PRIu64 " is dead", cookie);
        return;
    }
    const bool delivered = callback->sendResponse(status, reason, bytes).isOk();
    VEK_LOGD("Call sendResponse with status %s", outcomeText(delivered));
}

bool AgentImpl::checkServiceUp(UmoType type) const {
    const std::lock_guard lock(mServicesUpMutex);
    const bool up = mServicesUp.contains(type);
    if (!up) {
        VEK_LOGE("Error: service %d is not up", toInt(type));
    }
    return up;
}

bool AgentImpl::setServiceUp(UmoType type, bool up) {
    const std::lock_guard lock(mServicesUpMutex);
    return up ? mServicesUp.insert(type).second : mServicesUp.erase(type) != 0;
}

void AgentImpl::umoServiceUpCb(UmoType type) {
    if (!setServiceUp(type, true)) {
        return;
    }
    mUmo.registerRespListener(type, mResponseListener);
    mUmo.registerIndListener(type, mIndicationListener);
    mServicesLostSent = false;

    const std::optional<ServiceType> service = transpose(type);
    if (!service) {
        VEK_LOGE("Error: transpose for umoType failed");
        return;
    }
    for (const sp<IServiceCallback>& client : getTokens<IServiceCallback>()) {
        const bool delivered = client->onServiceAvailable(*service).isOk();
        VEK_LOGD("Call onServiceAvailable with status %s", outcomeText(delivered));
    }
}

void AgentImpl::umoServiceDownCb(UmoType type) {
    if (!setServiceUp(type, false)) {
        return;
    }
    releaseModemListeners(type);
    if (std::exchange(mServicesLostSent, true)) {
        return;
    }
    for (const sp<IServiceCallback>& client : getTokens<IServiceCallback>()) {
        const bool delivered = client->onServicesLost().isOk();
        VEK_LOGD("Call onServicesLost with status %s", outcomeText(delivered));
    }
}

void AgentImpl::releaseModemListeners(UmoType type) {
    mUmo.releaseRespListener(type, mResponseListener);
    mUmo.releaseIndListener(type, mIndicationListener);
}

}  // namespace vendor::ulv::hardware::data::umo::V1_0
