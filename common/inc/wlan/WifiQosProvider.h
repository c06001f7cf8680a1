#pragma once

#include <list>
#include <memory>
#include <string>

#include "wlan/Call.h"

class Vek;
class VekDriverInterface;

/// Raises the priority of the device's WLAN traffic while calls run over WLAN. The voice treatment
/// and a wake lock follow isVoiceActive(), the video treatment isVideoActive(). Main thread only.
class WifiQosProvider {
public:
    explicit WifiQosProvider(Vek& vek);
    virtual ~WifiQosProvider();

    /// Asks the driver itself on a vendor-enhanced platform, and wpa_supplicant elsewhere. A
    /// request that fails is not repeated.
    virtual void setTosForCallType(CallType type, bool start);

    /// Called once, before the loop runs. It does without a driver that cannot be reached.
    void initialize();

    /// Takes the modem's report on one call; null says that there is no call at all.
    void processCallStatus(const android::sp<Call>& call);

    void startCall(CallType type);
    void endCall(CallType type);

    /// Whether any call runs over WLAN: a video call carries voice too.
    bool isVoiceActive() const;
    bool isVideoActive() const;

    /// Forgets the call with the id of `call`. Neither of the two changes a treatment.
    void removeCallfromList(const android::sp<Call>& call);
    void clearCallList();

    void acquireWakelock();
    void releaseWakelock();

private:
    void setTosThroughSupplicant(CallType type, bool start);

    void handleCallOutsideWlan(const android::sp<Call>& call);
    void handleActiveCall(const android::sp<Call>& call);
    void handleEndedCall(const android::sp<Call>& call);
    void keepNewestReport(const android::sp<Call>& call);
    void endBothTreatments();

    std::unique_ptr<VekDriverInterface> mDriver;
    Vek& mVek;
    /// The newest report of each live call.
    std::list<android::sp<Call>> mCallList;
    std::string mIface = "wlan0";
    bool mWakeLockHeld = false;
};
