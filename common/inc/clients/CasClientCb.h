#pragma once

#include "packages/VekInternalApi.h"
#include "runtime/HalNames.h"

/// The callback of a client of the internal API: one of the two is set.
struct _CasApiCbUnion {
    _CasApiCbUnion() = default;
    _CasApiCbUnion(android::sp<hal::api::INetCfgCallback> callback) : netCfg(std::move(callback)) {}
    _CasApiCbUnion(android::sp<hal::api::INetReqCallback> callback) : netReq(std::move(callback)) {}

    /// The one that is set, or null.
    const hal::IBase* object() const {
        return netCfg != nullptr ? static_cast<const hal::IBase*>(netCfg.get()) : netReq.get();
    }

    android::sp<hal::api::INetCfgCallback> netCfg;
    android::sp<hal::api::INetReqCallback> netReq;
};

/// How a module of the daemon hears from the client service. `record` is a CasWlanNetConfigType
/// that lives only during the call.
using CasRecordCallback = void (*)(void* record, void* data);

struct profileCbData {
    CasRecordCallback function = nullptr;
    void* data = nullptr;
};

enum cas_client_enum_type : uint32_t {
    CAS_CLIENT_UNSET = 0,
    CAS_CLIENT_HIDL = 1,
    CAS_CLIENT_IN_PROCESS = 2,
};

/// One client of the client service, known by its callback object or by its function and data.
struct CasClientCb {
    static CasClientCb overHidl(_CasApiCbUnion callback) {
        return {CAS_CLIENT_HIDL, std::move(callback), {}};
    }

    static CasClientCb inProcess(CasRecordCallback function, void* data) {
        return {CAS_CLIENT_IN_PROCESS, {}, {function, data}};
    }

    bool operator==(const CasClientCb& other) const;
    bool operator<(const CasClientCb& other) const;

    cas_client_enum_type type = CAS_CLIENT_UNSET;
    _CasApiCbUnion hidl;
    /// Receives the verdicts of the profiles that the client registers.
    profileCbData local;
};
