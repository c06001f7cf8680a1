#pragma once

#include <cstdint>
#include <string>

#include "android/RefBase.h"
#include "runtime/VekTypes.h"

enum CallType : uint32_t {
    CALL_TYPE_VOICE = 0,
    CALL_TYPE_VIDEO = 1,
};

/// One report of the modem about one call. A null sp<Call> says that there is no call at all.
class Call : public android::RefBase {
public:
    virtual bool IsActive() const { return mActive; }
    virtual bool IsVoipCall() const { return false; }

    /// The modem's call id in decimal. A later call may have the same one.
    std::string mId;
    CallType mCallType = CALL_TYPE_VOICE;
    /// False once the call is disconnecting or has ended.
    bool mActive = false;
    /// The network that carries the call: subtype_lte, subtype_iwlan or subtype_unknown.
    vek_rat_subtype mRatType = subtype_unknown;
};

/// A call over IP.
class ImsCall : public Call {
public:
    bool IsVoipCall() const override { return true; }
};
