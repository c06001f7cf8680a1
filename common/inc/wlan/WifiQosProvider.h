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
    struct Predicates {
        bool voice = false;
        bool video = false;
    };
    /// What a report said of its call.
    enum class Report { ACTIVE, ENDED, OFF_WLAN };

    void setTosThroughSupplicant(CallType type, bool start);

    /// Brings the list up to date with one report and leaves the treatments to
    /// followPredicates(). False when it found the list empty; an ended call then stops both
    /// treatments outright.
    using ListUpdate = bool (WifiQosProvider::*)(const android::sp<Call>& call);
    bool handleCallOutsideWlan(const android::sp<Call>& call);
    bool handleActiveCall(const android::sp<Call>& call);
    bool handleEndedCall(const android::sp<Call>& call);

    Predicates predicates() const;
    /// Every report goes through here: a treatment starts when its predicate rises and ends when
    /// it falls. An active call raises its own predicates before the list takes it in, so its
    /// treatments start first; what falls ends once the list is up to date. Voice starts first; on
    /// the way down video goes first, except that a call which takes the last voice off WLAN ends
    /// both, voice first.
    void followPredicates(const android::sp<Call>& call, Report report, ListUpdate update);
    void endBothTreatments();

    std::unique_ptr<VekDriverInterface> mDriver;
    Vek& mVek;
    /// The newest report of each live call.
    std::list<android::sp<Call>> mCallList;
    std::string mIface = "wlan0";
    bool mWakeLockHeld = false;
};
