/*
 * Declares the HIDL object that a client holds, a thin shell around a reference to the core. It
 * keeps no registrations itself, so what was registered through one object can be ended through
 * another that shares the core.
 */
#pragma once

#include "packages/VekInternalApi.h"
#include "runtime/HalNames.h"

// A declaration is enough for the reference below; the source file includes the full type to make
// the calls.
class VekApiServiceImpl;

/// One client's object of the internal API. It hands every call to the shared core, on the HIDL
/// thread, and returns at once.
class VekApiService : public hal::api::IApiService {
public:
    explicit VekApiService(VekApiServiceImpl& core) : mCore(core) {}

    hal::Return<void> regNetConfigChange(const android::sp<hal::api::INetCfgCallback>& callback,
                                         uint64_t cookie) override;
    hal::Return<void> deRegNetConfigChange(uint64_t cookie) override;
    hal::Return<void> regNoninternetService(const android::sp<hal::api::INetCfgCallback>& callback,
                                            uint64_t cookie,
                                            const hal::api::ProfileInfo& profile) override;
    hal::Return<void> deRegNoninternetService(uint64_t cookie,
                                              const hal::api::ProfileInfo& profile) override;
    hal::Return<void> regNetRequestChange(const android::sp<hal::api::INetReqCallback>& callback,
                                          uint64_t cookie, const NetRequestInfo& request) override;
    hal::Return<void> deRegNetRequestChange(uint64_t cookie,
                                            const NetRequestInfo& request) override;
    hal::Return<void> getNetRequestInfo(const android::sp<hal::api::INetReqCallback>& callback,
                                        const NetRequestInfo& request) override;

private:
    // Not owned. Clients may hold this object for long, and the core must still exist whenever
    // they call it.
    VekApiServiceImpl& mCore;
};
