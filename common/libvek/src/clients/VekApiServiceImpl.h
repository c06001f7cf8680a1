#pragma once

#include <variant>

#include "clients/CallbackMap.h"
#include "clients/CasClientCb.h"
#include "clients/VekCasTransposer.h"
#include "factory/Creatable.h"
#include "runtime/Mailbox.h"

class VekCdeCas;

/// The payload of a client's request, or none.
using VekCasEventData_u = std::variant<std::monostate, CliProfileInfo, CliNetRequestInfo>;

/// One request on its way to the main loop. It keeps the callback alive until it is handled.
struct _VekCasEventInfo {
    CommandId cmd;
    VekCasEventData_u data;
    _CasApiCbUnion cb;
};

/// The core behind every VekApiService. It keeps the clients' callbacks, watches them for death,
/// and carries their requests from the HIDL thread to the client service on the main loop.
///
/// Built and destroyed on the main thread. It must outlive every call on the objects it creates.
class VekApiServiceImpl : public hal::factory::Creatable {
public:
    using NetCfgCallback = android::sp<hal::api::INetCfgCallback>;
    using NetReqCallback = android::sp<hal::api::INetReqCallback>;
    using NetRequestInfo = hal::constants::NetRequestInfo;
    using ProfileInfo = hal::api::ProfileInfo;

    VekApiServiceImpl(VekCdeCas& cas, VekCom& com);

    android::sp<hal::IBase> createInstance(const hal::factory::Params& params) override;

    // On the HIDL thread. None of them waits for the main loop.

    void regNetConfigChange(const NetCfgCallback& callback, uint64_t cookie);
    void deRegNetConfigChange(uint64_t cookie);
    void regNoninternetService(const NetCfgCallback& callback, uint64_t cookie,
                               const ProfileInfo& profile);
    void deRegNoninternetService(uint64_t cookie, const ProfileInfo& profile);
    void regNetRequestChange(const NetReqCallback& callback, uint64_t cookie,
                             const NetRequestInfo& request);
    void deRegNetRequestChange(uint64_t cookie, const NetRequestInfo& request);
    void getNetRequestInfo(const NetReqCallback& callback, const NetRequestInfo& request);

    /// End all that the callback has registered.
    void processNetCfgCbDied(const NetCfgCallback& callback);
    void processNetReqCbDied(const NetReqCallback& callback);

    void enqueueCasEvent(CommandId cmd, _CasApiCbUnion cb, VekCasEventData_u data = {});

    // On the main loop.

    /// The read callback; `self` is the VekApiServiceImpl.
    static void handleCasEvents(int fd, void* self);
    static void handleCasEvent(VekApiServiceImpl* self, const _VekCasEventInfo* event);

private:
    class VekApiCbDeathRecipient;

    /// A profile by its name, or the configuration of the default network.
    using NetCfgTopic = std::variant<std::monostate, std::string>;

    void handleRequest(const _VekCasEventInfo& event);

    VekCdeCas& mCas;
    Mailbox<_VekCasEventInfo> mRequests;
    const android::sp<hal::hidl_death_recipient> mDeathRecipient;
    CallbackMap<hal::api::INetCfgCallback, NetCfgTopic> mNetCfgCbMap;
    CallbackMap<hal::api::INetReqCallback, CliNetRequestInfo> mNetReqCbMap;
};
