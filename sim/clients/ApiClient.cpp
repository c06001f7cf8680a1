/*
 * Acts as a process that uses the internal API under one cookie. Construction makes the two
 * callbacks and then obtains the service. The watch and request calls send a callback together
 * with the cookie, and the calls that undo them send the cookie without the callback. What the
 * daemon reports lands in three inboxes, two filled by the configuration callback and one by the
 * request callback.
 */
#include "sim/clients/ApiClient.h"

#include <atomic>

using android::sp;
using hal::Return;
using namespace hal::api;

namespace sim {
namespace {

/// Far above the cookies that anybody picks by hand.
constexpr uint64_t kFirstOwnCookie = 0x10000;

// Atomic, so that clients made on different threads get different cookies: the first takes 65536,
// the next 65537.
std::atomic<uint64_t> gNextCookie = kFirstOwnCookie;

}  // namespace

class ApiClient::NetCfgCallback : public standin::Remote<INetCfgCallback> {
public:
    using Remote::Remote;

    Return<void> onWwanNetCfgInfoChanged(const WwanNetConfigInfo& info) override {
        return deliver([&] { wwanConfigs.put(info); });
    }

    Return<void> onWlanNetCfgInfoChanged(const WlanNetConfigInfo& info) override {
        return deliver([&] { wlanConfigs.put(info); });
    }

    Inbox<WwanNetConfigInfo> wwanConfigs;
    Inbox<WlanNetConfigInfo> wlanConfigs;
};

class ApiClient::NetReqCallback : public standin::Remote<INetReqCallback> {
public:
    using Remote::Remote;

    // Only the info is kept, so the status cannot be read from the inbox.
    Return<void> onNetReqInfoReceived(const NetCfgInfo& info,
                                      hal::constants::NetRequestStatus /*status*/) override {
        return deliver([&] { results.put(info); });
    }

    Inbox<NetCfgInfo> results;
};

ApiClient::ApiClient() : ApiClient(gNextCookie++) {}

ApiClient::ApiClient(uint64_t cookie)
    : mCookie(cookie),
      mNetCfgCallback(make<NetCfgCallback>()),
      mNetReqCallback(make<NetReqCallback>()),
      mService(obtain<IApiService>(&IFactory::createVekIApiService)) {}

ApiClient::~ApiClient() = default;

void ApiClient::watchNetConfig() {
    send(mService, &IApiService::regNetConfigChange, mNetCfgCallback, mCookie);
}

void ApiClient::unwatchNetConfig() {
    send(mService, &IApiService::deRegNetConfigChange, mCookie);
}

// Uses the same callback and cookie as watchNetConfig, so the news of both arrives mixed in the
// same inboxes.
void ApiClient::watchProfile(const std::string& profile) {
    send(mService, &IApiService::regNoninternetService, mNetCfgCallback, mCookie,
         ProfileInfo{profile});
}

void ApiClient::unwatchProfile(const std::string& profile) {
    send(mService, &IApiService::deRegNoninternetService, mCookie, ProfileInfo{profile});
}

void ApiClient::requestNetwork(const Network& network) {
    send(mService, &IApiService::regNetRequestChange, mNetReqCallback, mCookie, network);
}

void ApiClient::releaseNetwork(const Network& network) {
    send(mService, &IApiService::deRegNetRequestChange, mCookie, network);
}

// Sends no cookie, unlike requestNetwork, but the same callback, so its answers share an inbox
// with the results of requests.
void ApiClient::queryNetwork(const Network& network) {
    send(mService, &IApiService::getNetRequestInfo, mNetReqCallback, network);
}

Inbox<WwanNetConfigInfo>& ApiClient::wwanConfigs() {
    return mNetCfgCallback->wwanConfigs;
}

Inbox<WlanNetConfigInfo>& ApiClient::wlanConfigs() {
    return mNetCfgCallback->wlanConfigs;
}

Inbox<NetCfgInfo>& ApiClient::requestResults() {
    return mNetReqCallback->results;
}

// The inboxes are emptied one after another, not in one step: news that arrives meanwhile may stay
// in one already emptied.
void ApiClient::forgetWhatItHeard() {
    wwanConfigs().takeAll();
    wlanConfigs().takeAll();
    requestResults().takeAll();
}

// Returned as the base type, because the callback's own class is private and defined only in this
// source file.
sp<standin::Remote<INetCfgCallback>> ApiClient::netCfgCallback() const {
    return mNetCfgCallback;
}

sp<standin::Remote<INetReqCallback>> ApiClient::netReqCallback() const {
    return mNetReqCallback;
}

}  // namespace sim
