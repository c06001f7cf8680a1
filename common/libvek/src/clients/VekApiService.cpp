/*
 * Forwards the calls on one client's object to the shared core, with their arguments unchanged.
 * The core's methods give no result, so a client gets the same Void() whether its request was
 * queued, refused or ignored.
 */
#include "clients/VekApiService.h"

#include "clients/VekApiServiceImpl.h"

using android::sp;
using hal::Return;
using hal::Void;
using namespace hal::api;

Return<void> VekApiService::regNetConfigChange(const sp<INetCfgCallback>& callback,
                                               uint64_t cookie) {
    mCore.regNetConfigChange(callback, cookie);
    return Void();
}

Return<void> VekApiService::deRegNetConfigChange(uint64_t cookie) {
    // The cookie alone is passed; the core looks up the callback that it stored under it.
    mCore.deRegNetConfigChange(cookie);
    return Void();
}

Return<void> VekApiService::regNoninternetService(const sp<INetCfgCallback>& callback,
                                                  uint64_t cookie, const ProfileInfo& profile) {
    mCore.regNoninternetService(callback, cookie, profile);
    return Void();
}

Return<void> VekApiService::deRegNoninternetService(uint64_t cookie, const ProfileInfo& profile) {
    mCore.deRegNoninternetService(cookie, profile);
    return Void();
}

Return<void> VekApiService::regNetRequestChange(const sp<INetReqCallback>& callback,
                                                uint64_t cookie, const NetRequestInfo& request) {
    mCore.regNetRequestChange(callback, cookie, request);
    return Void();
}

Return<void> VekApiService::deRegNetRequestChange(uint64_t cookie, const NetRequestInfo& request) {
    mCore.deRegNetRequestChange(cookie, request);
    return Void();
}

Return<void> VekApiService::getNetRequestInfo(const sp<INetReqCallback>& callback,
                                              const NetRequestInfo& request) {
    // Takes no cookie, because the core stores nothing for this single question: the callback
    // travels with the queued request.
    mCore.getNetRequestInfo(callback, request);
    return Void();
}
