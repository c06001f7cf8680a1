#pragma once

#include <string>

#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"
#include "sim/device/Inbox.h"

namespace sim {

/// A process that uses the internal API, with one callback of each kind and one cookie for both.
/// Any thread.
///
///     sim::ApiClient client;
///     client.watchNetConfig();
///     const auto wwan = client.wwanConfigs().next();
///
/// When a call returns, the daemon has queued it; its main loop may not have handled it yet.
/// A client that is dead, or that found no daemon, sends nothing.
class ApiClient : public ClientProcess {
public:
    using Network = hal::constants::NetRequestInfo;

    /// Obtains the API from the factory. Without a `cookie` it takes one that no other client has.
    ApiClient();
    explicit ApiClient(uint64_t cookie);
    ~ApiClient();

    // What it sends.

    void watchNetConfig();
    void unwatchNetConfig();
    void watchProfile(const std::string& profile);
    void unwatchProfile(const std::string& profile);
    void requestNetwork(const Network& network);
    void releaseNetwork(const Network& network);
    void queryNetwork(const Network& network);

    // What it has heard.

    Inbox<hal::api::WwanNetConfigInfo>& wwanConfigs();
    /// The verdicts on its profiles arrive here as well.
    Inbox<hal::api::WlanNetConfigInfo>& wlanConfigs();
    Inbox<hal::api::NetCfgInfo>& requestResults();

    /// Empties all three.
    void forgetWhatItHeard();

    // For calls that no sound client would make.

    /// Empty when there was no daemon to be found.
    const android::sp<hal::api::IApiService>& service() const { return mService; }
    android::sp<standin::Remote<hal::api::INetCfgCallback>> netCfgCallback() const;
    android::sp<standin::Remote<hal::api::INetReqCallback>> netReqCallback() const;

private:
    class NetCfgCallback;
    class NetReqCallback;

    const uint64_t mCookie;
    const android::sp<NetCfgCallback> mNetCfgCallback;
    const android::sp<NetReqCallback> mNetReqCallback;
    const android::sp<hal::api::IApiService> mService;
};

}  // namespace sim
