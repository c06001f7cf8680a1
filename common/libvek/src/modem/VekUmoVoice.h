#pragma once

#include "modem/UmoIndInfo.h"
#include "modem/VekUmoSvc.h"
#include "umo/VoiceRecords.h"
#include "wlan/Call.h"

/// One indication, decoded on the thread that received it.
struct VekUmoVoiceIndInfo_s {
    umo_client_type client = UMO_NO_HANDLE;
    uint32_t messageId = 0;
    std::vector<uint8_t> decodedBuf;
};

/// The client of the modem's voice service. It tells one listener about calls over IP: those in
/// conversation when the service comes up, and then every call of every indication. A null record
/// says that there is no call at all. Main thread only, unless noted.
class VekUmoVoice : public VekUmoSvc {
public:
    using CallListener = std::function<void(android::sp<Call>)>;

    VekUmoVoice(VekCom& com, VekTimer& timer);
    ~VekUmoVoice() override;

    void registerVoipCallListener(CallListener listener) { mListener = std::move(listener); }

    void svcUp() override;
    void modemDown() override;

    static vek_rat_subtype toVekRatType(call_mode_enum_v02 mode);
    static CallType toCallType(call_type_enum_v02 type);

    /// Any thread.
    bool acquireWakelock() { return mWakeLock.acquire(); }
    bool releaseWakelock() { return mWakeLock.release(); }

    // Callbacks; `cookie` and `data` are the VekUmoVoice.

    /// On the library's thread.
    static void umoVoiceIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                              uint32_t length, void* cookie);
    static void handleAllVoiceInd(int fd, void* data);

private:
    std::optional<umo_service_info> findService() const;
    void registerAllCallData();
    void checkCurrentCallStatus();

    /// On the library's thread. Logs why when there is nothing.
    std::optional<VekUmoVoiceIndInfo_s> decode(umo_client_type client, uint32_t messageId,
                                               const void* buffer, uint32_t length) const;
    void handleCallStatusInd(const VekUmoVoiceIndInfo_s& info) const;
    void handleCallStatus(const voice_call_info_type_v02& entry) const;

    static android::sp<Call> toCall(const voice_call_info_type_v02& entry);
    void report(const android::sp<Call>& call) const;

    CallListener mListener;
    QuietWakeLock mWakeLock;
    Mailbox<VekUmoVoiceIndInfo_s> mIndQueue;
};
