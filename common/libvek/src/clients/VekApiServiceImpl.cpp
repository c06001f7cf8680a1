/*
 * Turns calls from clients into events and carries these out on the main loop. A register or
 * deregister call converts its argument, updates one of the two callback maps and posts an event
 * through enqueueCasEvent. handleCasEvents then drains the mailbox, and handleRequest picks the
 * operations for each command. Death notices take the same path, so mCas is used in handleRequest
 * alone and needs no lock against the HIDL thread.
 */
#include "clients/VekApiServiceImpl.h"

#include "clients/VekApiService.h"
#include "clients/VekCdeCas.h"
#include "runtime/VekMsg.h"

using android::sp;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

CliProfileInfo convert(const hal::api::ProfileInfo& profile) {
    CliProfileInfo converted;
    VekCasTransposer::transpose(profile, converted);
    return converted;
}

// Empty when the rat or the slot was refused, so that callers cannot use a half-converted record
// by mistake.
std::optional<CliNetRequestInfo> convert(const hal::constants::NetRequestInfo& request) {
    CliNetRequestInfo converted;
    if (!VekCasTransposer::transpose(request, converted)) {
        VEK_LOGE("Error: transpose for NetRequestInfo failed");
        return std::nullopt;
    }
    return converted;
}

using ClientOperation = void (VekCdeCas::*)(const CasClientCb& client, const void* subject);

// The operation gets a pointer into the event's own string, which is valid only until the event
// has been handled; whatever is needed longer must be copied. An event with another payload is
// logged and dropped.
void callWithProfile(VekCdeCas& cas, ClientOperation operation, const CasClientCb& client,
                     const VekCasEventData_u& data) {
    if (const auto* profile = std::get_if<CliProfileInfo>(&data)) {
        (cas.*operation)(client, profile->profileName.c_str());
    } else {
        VEK_LOGE("pCliProfileInfo is null");
    }
}

// The operations take an untyped subject, so the compiler cannot check that operation and payload
// belong together. The switch in handleRequest must pair them correctly.
void callWithNetwork(VekCdeCas& cas, ClientOperation operation, const CasClientCb& client,
                     const VekCasEventData_u& data) {
    if (const auto* network = std::get_if<CliNetRequestInfo>(&data)) {
        (cas.*operation)(client, network);
    } else {
        VEK_LOGE("pCliNetRequestInfo is null");
    }
}

}  // namespace

// One recipient serves both maps, so a notice does not tell which kind of callback has died;
// serviceDied finds out by casting.
class VekApiServiceImpl::VekApiCbDeathRecipient : public hal::hidl_death_recipient {
public:
    explicit VekApiCbDeathRecipient(VekApiServiceImpl& core) : mCore(core) {}

    void serviceDied(uint64_t cookie, const android::wp<hal::IBase>& who) override {
        // The address is only printed here, not followed, as the object may no longer exist.
        VEK_LOGD("Vek Api Cb died. cookie: 0x%lx, who: %p", cookie,
                 static_cast<void*>(who.unsafe_get()));
        // A callback that is gone already is registered nowhere.
        const sp<hal::IBase> dead = who.promote();
        // A cast to an interface that the object lacks gives an empty pointer and skips the
        // branch. Both are tried, since each kind has its own map and its own command.
        if (const NetCfgCallback callback = hal::api::INetCfgCallback::castFrom(dead)) {
            mCore.processNetCfgCbDied(callback);
        }
        if (const NetReqCallback callback = hal::api::INetReqCallback::castFrom(dead)) {
            mCore.processNetReqCbDied(callback);
        }
        VEK_LOGD("Vek Api Cb died process completed");
    }

private:
    VekApiServiceImpl& mCore;
};

// The mailbox gets `this` as the context that handleCasEvents casts back. Members are built in the
// order of their declaration, so the recipient must stay declared before the two maps that copy
// its pointer.
VekApiServiceImpl::VekApiServiceImpl(VekCdeCas& cas, VekCom& com)
    : Creatable("createVekIApiService"),
      mCas(cas),
      mRequests(com, handleCasEvents, this,
                {.logModule = kLogModule, .events = EPOLLIN | EPOLLHUP}),
      mDeathRecipient(sp<VekApiCbDeathRecipient>::make(*this)),
      mNetCfgCbMap(mDeathRecipient),
      mNetReqCbMap(mDeathRecipient) {}

// Each call builds a new object, but all of them share this core and so one space of cookies.
sp<hal::IBase> VekApiServiceImpl::createInstance(const hal::factory::Params& /*params*/) {
    const auto service = sp<VekApiService>::make(*this);
    VEK_LOGD("New Vek Api Service %p, sp count = %d", static_cast<void*>(service.get()),
             service->getStrongCount());
    return service;
}

void VekApiServiceImpl::regNetConfigChange(const NetCfgCallback& callback, uint64_t cookie) {
    if (callback == nullptr) {
        return;
    }
    // The empty variant is the topic of the default network's configuration, kept beside profile
    // names under the same cookie. With this and two profiles registered, the cookie is freed by
    // the third removal.
    mNetCfgCbMap.add(cookie, callback, NetCfgTopic());
    enqueueCasEvent(CAS_START_NETCFG_SIGNAL, callback);
}

void VekApiServiceImpl::deRegNetConfigChange(uint64_t cookie) {
    // After a single registration the first call frees the cookie, and a second call finds
    // nothing, logs and queues no event.
    if (const NetCfgCallback callback = mNetCfgCbMap.remove(cookie, NetCfgTopic())) {
        enqueueCasEvent(CAS_STOP_NETCFG_SIGNAL, callback);
    } else {
        // Only the low 32 bits of the cookie are printed: 0x100000002 appears as 0x2.
        VEK_LOGE("Error: deRegNetConfigChange: no callback mapped with cookie 0x%x",
                 static_cast<unsigned>(cookie));
    }
}

void VekApiServiceImpl::regNoninternetService(const NetCfgCallback& callback, uint64_t cookie,
                                              const ProfileInfo& profile) {
    if (callback == nullptr) {
        return;
    }
    CliProfileInfo converted = convert(profile);
    // The name is copied into the topic here, which must happen before the next line moves the
    // record away.
    mNetCfgCbMap.add(cookie, callback, converted.profileName);
    enqueueCasEvent(CAS_START_NONINTERNET_SERVICE, callback, std::move(converted));
}

void VekApiServiceImpl::deRegNoninternetService(uint64_t cookie, const ProfileInfo& profile) {
    CliProfileInfo converted = convert(profile);
    // The answer depends on the cookie, not on the profile: the stop is queued for a known cookie
    // even if this name was not among its topics.
    if (const NetCfgCallback callback = mNetCfgCbMap.remove(cookie, converted.profileName)) {
        enqueueCasEvent(CAS_STOP_NONINTERNET_SERVICE, callback, std::move(converted));
    } else {
        VEK_LOGE("Error: deRegNoninternetService: no callback mapped with cookie 0x%x",
                 static_cast<unsigned>(cookie));
    }
}

void VekApiServiceImpl::regNetRequestChange(const NetReqCallback& callback, uint64_t cookie,
                                            const NetRequestInfo& request) {
    if (callback == nullptr) {
        return;
    }
    const std::optional<CliNetRequestInfo> network = convert(request);
    // Called even when the conversion failed, so that the callback is watched for death and holds
    // its cookie. In that case no topic is stored and no event follows.
    mNetReqCbMap.add(cookie, callback, network);
    if (network) {
        enqueueCasEvent(CAS_START_NETWORK_REQUEST_SIGNAL, callback, *network);
    }
}

void VekApiServiceImpl::deRegNetRequestChange(uint64_t cookie, const NetRequestInfo& request) {
    const std::optional<CliNetRequestInfo> network = convert(request);
    // Returns before the map is touched, so a refused request leaves the cookie and its topics as
    // they were.
    if (!network) {
        return;
    }
    if (const NetReqCallback callback = mNetReqCbMap.remove(cookie, *network)) {
        enqueueCasEvent(CAS_STOP_NETWORK_REQUEST_SIGNAL, callback, *network);
    } else {
        VEK_LOGE("Error: deRegNetRequestChange: no callback mapped with cookie 0x%x",
                 static_cast<unsigned>(cookie));
    }
}

void VekApiServiceImpl::getNetRequestInfo(const NetReqCallback& callback,
                                          const NetRequestInfo& request) {
    if (const std::optional<CliNetRequestInfo> network = convert(request)) {
        enqueueCasEvent(CAS_GET_NETWORK_REQUEST_INFO_SIGNAL, callback, *network);
    }
}

void VekApiServiceImpl::processNetCfgCbDied(const NetCfgCallback& callback) {
    mNetCfgCbMap.forget(callback);
    VEK_LOGD("NetCfgCb died detected, begin to process");
    // Queued even if the map held no entry for the callback: one whose cookie belonged to another
    // client has registrations in mCas all the same, and this event is what ends them.
    enqueueCasEvent(CAS_NOTIFY_NETCFGCB_DIED, callback);
}

void VekApiServiceImpl::processNetReqCbDied(const NetReqCallback& callback) {
    mNetReqCbMap.forget(callback);
    VEK_LOGD("NetReqCb died detected, begin to process");
    enqueueCasEvent(CAS_NOTIFY_NETREQCB_DIED, callback);
}

// Payload and callback are taken by value and moved into the mailbox, so the request does not
// depend on the caller's objects. Commands without a payload carry the empty variant.
void VekApiServiceImpl::enqueueCasEvent(CommandId cmd, _CasApiCbUnion cb, VekCasEventData_u data) {
    VEK_LOGV("%s:%d: cmd = %d", __func__, __LINE__, cmd);
    mRequests.post({cmd, std::move(data), std::move(cb)});
}

void VekApiServiceImpl::handleCasEvents(int fd, void* self) {
    // The signal is cleared before the mailbox is drained. Cleared afterwards, it could swallow
    // the signal of a request posted just after the last take, which would then wait for the next
    // post.
    LoopSignal::acknowledge(fd, kLogModule);
    auto* core = static_cast<VekApiServiceImpl*>(self);
    if (core == nullptr) {
        VEK_LOGE("Vek NULL in handleSvcEvents");
        return;
    }
    // Runs until the mailbox is empty, because one wake-up may stand for several posts.
    while (const std::optional<_VekCasEventInfo> event = core->mRequests.take()) {
        handleCasEvent(core, &*event);
    }
}

void VekApiServiceImpl::handleCasEvent(VekApiServiceImpl* self, const _VekCasEventInfo* event) {
    if (self == nullptr || event == nullptr) {
        VEK_LOGE("dispatchSvcEvent: vekPtr or eventInfo is null");
        return;
    }
    VEK_LOGD("handleCasEvent, cmd = %d", event->cmd);
    self->handleRequest(*event);
}

void VekApiServiceImpl::handleRequest(const _VekCasEventInfo& event) {
    // The event has no cookie, so from here on the callback alone tells one client from another.
    const CasClientCb client = CasClientCb::overHidl(event.cb);
    switch (event.cmd) {
        case CAS_START_NETCFG_SIGNAL:
            mCas.registerForWlanNetConfigChange(client);
            mCas.registerForWwanNetConfigChange(client);
            mCas.sendEmptyIfNoDefaultNet(client);
            break;
        case CAS_STOP_NETCFG_SIGNAL:
            // The start registers for WLAN and WWAN alike, so the stop has to undo both.
            mCas.deregisterForWlanNetConfigChange(client);
            mCas.deregisterForWwanNetConfigChange(client);
            break;
        case CAS_START_NONINTERNET_SERVICE:
            callWithProfile(mCas, &VekCdeCas::registerForNoninternetService, client, event.data);
            break;
        case CAS_STOP_NONINTERNET_SERVICE:
            callWithProfile(mCas, &VekCdeCas::deregisterForNoninternetService, client, event.data);
            break;
        case CAS_START_NETWORK_REQUEST_SIGNAL:
            callWithNetwork(mCas, &VekCdeCas::registerForNetRequestChange, client, event.data);
            break;
        case CAS_STOP_NETWORK_REQUEST_SIGNAL:
            callWithNetwork(mCas, &VekCdeCas::deregisterForNetRequestChange, client, event.data);
            break;
        case CAS_GET_NETWORK_REQUEST_INFO_SIGNAL:
            callWithNetwork(mCas, &VekCdeCas::sendCachedNetRequestNotification, client, event.data);
            break;
        case CAS_NOTIFY_NETCFGCB_DIED:
            // The event names no topic: one call covers whatever the dead callback had registered.
            mCas.deregisterForAllNetConfig(client);
            break;
        case CAS_NOTIFY_NETREQCB_DIED:
            mCas.deregisterForAllNetRequest(client);
            break;
        default:
            VEK_LOGE("Unknown command ID %u received", static_cast<unsigned>(event.cmd));
    }
}
