#pragma once

#include "packages/VekInternalServer.h"
#include "runtime/HalNames.h"
#include "runtime/VekTypes.h"

class VekServerImpl;

/// Forgets the framework's callback when its process dies.
class VekServerCbDeathRecipient : public hal::hidl_death_recipient {
public:
    void serviceDied(uint64_t cookie, const android::wp<hal::IBase>& who) override;
};

/// The internal server interface as one client holds it. Its methods run on the HIDL thread and
/// only convert and queue; a report that does not convert is logged and dropped.
class VekServer : public hal::server::IVekService {
public:
    using Callback = android::sp<hal::server::IServiceCallback>;

    explicit VekServer(VekServerImpl& core);

    /// The daemon has one callback: the last to be registered, through whichever VekServer.
    hal::Return<void> regServiceCallback(const Callback& callback) override;
    hal::Return<void> deRegServiceCallback(const Callback& callback) override;

    hal::Return<void> provideDump(const hal::hidl_vec<hal::hidl_string>& options,
                                  const DumpAnswer& answer) override;

    hal::Return<void> sendWifiStatus(const hal::server::WlanInfo& report,
                                     const hal::hidl_string& timeStamp) override;
    hal::Return<void> sendWwanStatus(const hal::server::WwanInfo& report,
                                     const hal::hidl_string& timeStamp) override;
    hal::Return<void> sendDefaultNwMsg(const hal::server::DefaultNetwork& report) override;
    hal::Return<void> sendWifiApInfo(const hal::server::WifiApInfo& report) override;
    hal::Return<void> sendWifiP2pInfo(const hal::server::WifiP2pInfo& report) override;
    hal::Return<void> notifyWlanConnectivityUp(
        const hal::server::WlanConnectionInfo& report) override;
    hal::Return<void> notifyIMSProfileOverrideSetting(
        const hal::server::ProfileOverride& report) override;
    hal::Return<void> sendNatKaResult(const hal::server::NatKeepAliveResult& report) override;
    hal::Return<void> sendNetRequestResult(const hal::server::RatInfo& report,
                                           hal::constants::NetRequestStatus status) override;
    hal::Return<void> sendWlanStatusforProfile(
        const hal::server::ProfileWlanStatus& report) override;

private:
    /// Queues `cmd` with the `Record` that `report` converts to; false when it does not.
    template <typename Record, typename... Report>
    bool enqueue(CommandId cmd, const Report&... report);

    /// Unlinks the kept recipient from `callback` and lets it go.
    void dropDeathLink(const Callback& callback);

    VekServerImpl& mCore;
    android::sp<VekServerCbDeathRecipient> mDeathRecipient;
};
