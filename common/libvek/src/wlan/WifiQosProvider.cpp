/*
 * Marks voice and video traffic with a type of service while VoIP calls run over WLAN, and asks
 * for a wake lock alongside the voice marking. processCallStatus sorts a VoIP report into off
 * WLAN, active or ended; followPredicates then applies the matching update to mCallList and
 * compares the list before and after, so a treatment starts with the first call that needs it and
 * ends with the last. The marking goes through the driver on a vendor-enhanced platform and
 * through the supplicant elsewhere. initialize has to come before the first report, because it
 * creates the driver and looks up the interface name.
 */
#include "wlan/WifiQosProvider.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "Vek.h"
#include "android/WakeLock.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wlan/NetlinkObjects.h"
#include "wlan/VekDriverInterface.h"
#include "wlan/VekSupplicantWrapper.h"
#include "wlan/VendorCommands.h"

using android::sp;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

// Has to stay the same from one run to the next, because initialize releases by this name what an
// earlier process left held.
constexpr char kWakeLockName[] = "vek_wifi_qos_wl";

bool isOverWlan(const sp<Call>& call) {
    return call->IsVoipCall() && call->mRatType == subtype_iwlan;
}

bool isVideoOverWlan(const sp<Call>& call) {
    return isOverWlan(call) && call->mCallType == CALL_TYPE_VIDEO;
}

// Two lowercase digits per byte with no separator: the bytes 0x0a and 0xff give "0aff".
std::string hexOf(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        char digits[sizeof "ff"];
        snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

void logChangeOfType(CallType from, CallType to) {
    if (from != to && to == CALL_TYPE_VOICE) {
        VEK_LOGD("WifiQosProvider: processCallStatus detected downgrade");
    } else if (from != to && to == CALL_TYPE_VIDEO) {
        VEK_LOGD("WifiQosProvider: processCallStatus detected upgrade");
    }
}

}  // namespace

WifiQosProvider::WifiQosProvider(Vek& vek) : mVek(vek) {
    VEK_LOGD("WifiQosProvider: ctor [%p]", static_cast<void*>(this));
}

WifiQosProvider::~WifiQosProvider() {
    clearCallList();
    releaseWakelock();
    // Null when the platform is not vendor-enhanced, or when the driver failed to initialize.
    if (mDriver != nullptr) {
        mDriver->deInitialize();
    }
}

void WifiQosProvider::initialize() {
    const chipsetType_t chipset = VekUtils::getWlanChipsetType();
    VEK_LOGD("WifiQosProvider: Initialize WifiChipType[%d]", chipset);
    mIface = VekUtils::getWifiIfaceDefName();

    if (mVek.isVendorEnhanced()) {
        mDriver = std::make_unique<VekDriverInterface>(chipset, mVek.getCom(), /*verbose=*/true);
        const VekRetType result = mDriver->initialize(nullptr, nullptr, chipset);
        VEK_LOGD("WifiQosProvider: Initialize eRet[%d]", result);
        if (result != VEK_RET_OK) {
            VEK_LOGE("WifiQosProvider:Initialize failed for VekDriverInterface");
            // Without a driver, setTosForCallType does nothing on this platform, and the
            // destructor does not deinitialize a driver that never came up.
            mDriver.reset();
        }
    }

    // A daemon that died during a call has left the lock held.
    release_wake_lock(kWakeLockName);
    // releaseWakelock goes by this flag, which knows nothing of an earlier process; hence the
    // direct release above.
    mWakeLockHeld = false;
}

void WifiQosProvider::setTosForCallType(CallType type, bool start) {
    if (!mVek.isVendorEnhanced()) {
        setTosThroughSupplicant(type, start);
    } else if (mDriver != nullptr) {
        mDriver->setTOS(type, start, mIface.c_str());
    }
}

void WifiQosProvider::setTosThroughSupplicant(CallType type, bool start) {
    // Owns the buffer that nest points into, so it has to live until hexData is built.
    const NetlinkPtr<nl_msg> scratch(nlmsg_alloc());
    const nlattr* nest = scratch ? putTosVendorData(scratch.get(), type, start) : nullptr;
    if (nest == nullptr) {
        VEK_LOGE("WifiQosProvider: setTosForCallType Unable to generate Hex data for vendor Cmd");
        return;
    }
    VEK_LOGD("WifiQosProvider: setTosForCallType nla_len [%d]", nest->nla_len);

    // The supplicant puts its own nest around the attributes. The byte left off is padding.
    const std::string hexData = hexOf(
        {static_cast<const uint8_t*>(nla_data(nest)), static_cast<size_t>(nla_len(nest) - 1)});
    char reply[2] = {};
    // Offers one of the two bytes, so that the zero after it still terminates the reply.
    size_t replyLen = sizeof reply - 1;
    if (!mVek.getSrm().getSupplicant()->sendVendorCmdToSupplicant(
            ZAR_NL80211_VENDOR_SUBCMD_ACTIVE_TOS, hexData, reply, &replyLen)) {
        VEK_LOGE("WifiQosProvider: setTosForCallType Vendor command Failed for supplicant");
    }
}

void WifiQosProvider::processCallStatus(const sp<Call>& call) {
    VEK_LOGD("WifiQosProvider: processCallStatus this[%p]", static_cast<void*>(this));
    // A null call stands for no calls at all. Both treatments end whatever the list says, and
    // followPredicates is bypassed because it reads the call.
    if (call == nullptr) {
        VEK_LOGI("WifiQosProvider: processCallStatus:No active calls on device");
        endBothTreatments();
        clearCallList();
        return;
    }
    // Calls that are not VoIP never enter the list, so they cannot keep a treatment going.
    if (!call->IsVoipCall()) {
        return;
    }
    VEK_LOGD("WifiQosProvider: processCallStatus detected Voip Call");
    if (!isOverWlan(call)) {
        followPredicates(call, Report::OFF_WLAN, &WifiQosProvider::handleCallOutsideWlan);
    } else if (call->IsActive()) {
        VEK_LOGD("WifiQosProvider: processCallStatus START CALL");
        followPredicates(call, Report::ACTIVE, &WifiQosProvider::handleActiveCall);
    } else {
        followPredicates(call, Report::ENDED, &WifiQosProvider::handleEndedCall);
    }
}

// Answers false when nothing was tracked, and the call is then not added. Otherwise an active call
// goes back into the list with its new mRatType: it no longer counts as voice or video over WLAN,
// but stays known until a later report.
bool WifiQosProvider::handleCallOutsideWlan(const sp<Call>& call) {
    VEK_LOGI("processCallStatus:DpImsCall->mRatType[%d]", call->mRatType);
    if (mCallList.empty()) {
        return false;
    }
    removeCallfromList(call);
    if (call->IsActive()) {
        mCallList.push_back(call);
    }
    VEK_LOGI("processCallStatus:Device moved out of Wifi");
    return true;
}

bool WifiQosProvider::handleActiveCall(const sp<Call>& call) {
    VEK_LOGD("WifiQosProvider: processCallStatus Checking if call already exists in list");
    const auto listed = std::find_if(mCallList.begin(), mCallList.end(), [&](const auto& each) {
        VEK_LOGD("WifiQosProvider: processCallStatus it->get()->mId[%s], nCall->mId[%s]",
                 each->mId.c_str(), call->mId.c_str());
        return each->mId == call->mId;
    });
    const bool isCallExist = listed != mCallList.end();
    // Overwriting the entry keeps one entry per mId and lets the predicates see the new call type.
    // This is how an upgrade or downgrade during a call takes effect.
    if (isCallExist) {
        logChangeOfType((*listed)->mCallType, call->mCallType);
        *listed = call;
    }
    VEK_LOGD("WifiQosProvider: processCallStatus isCallExist[%d]", isCallExist);
    if (!isCallExist) {
        mCallList.push_back(call);
        VEK_LOGD("WifiQosProvider: processCallStatus push[%s] nCall->mId.c_str()",
                 call->mId.c_str());
    }
    VEK_LOGD("WifiQosProvider: processCallStatus mCallList.size()[%d]", toInt(mCallList.size()));
    return true;
}

bool WifiQosProvider::handleEndedCall(const sp<Call>& call) {
    VEK_LOGD("WifiQosProvider: processCallStatus END CALL");
    if (mCallList.empty()) {
        // The call may have been treated by an earlier run of the daemon.
        VEK_LOGD("WifiQosProvider: processCallStatus mCallList is empty");
        endBothTreatments();
        // The treatments are already ended here, so false keeps followPredicates from going on to
        // its own comparison.
        return false;
    }
    // A call that is not listed leaves the list as it was; the predicates then do not change and
    // nothing ends.
    removeCallfromList(call);
    VEK_LOGD("WifiQosProvider: processCallStatus mCallList.size[%d]", toInt(mCallList.size()));
    return true;
}

WifiQosProvider::Predicates WifiQosProvider::predicates() const {
    return {.voice = isVoiceActive(), .video = isVideoActive()};
}

// Starts treatments before the list update and ends them after it. Example: the only listed call
// is video over WLAN and is reported active as voice. Before and raised are both voice 1, video 1,
// so nothing starts; the update replaces the entry, now is voice 1, video 0, and only video ends.
void WifiQosProvider::followPredicates(const sp<Call>& call, Report report, ListUpdate update) {
    const Predicates before = predicates();
    Predicates raised = before;
    if (report == Report::ACTIVE) {
        // An active call over WLAN counts as voice whatever its type. A first video call therefore
        // starts voice and then video, and gets the wake lock through voice.
        raised.voice = true;
        raised.video = before.video || call->mCallType == CALL_TYPE_VIDEO;
    }
    if (!before.voice && raised.voice) {
        startCall(CALL_TYPE_VOICE);
    }
    if (!before.video && raised.video) {
        startCall(CALL_TYPE_VIDEO);
    }
    // False means that the update left the list alone, so there is no change to act on.
    if (!(this->*update)(call)) {
        return;
    }
    const Predicates now = predicates();
    // Compared with raised rather than before, so that a treatment started above also ends here if
    // the updated list does not bear it out.
    const bool endVideo = raised.video && !now.video;
    const bool endVoice = raised.voice && !now.voice;
    if (report == Report::OFF_WLAN && endVoice) {
        // The call took the last voice off WLAN: both go, voice first, whatever video did.
        endBothTreatments();
        return;
    }
    if (report == Report::ENDED) {
        VEK_LOGD("WifiQosProvider: processCallStatus bEndVideo[%d] bEndAudio[%d]", endVideo,
                 endVoice);
    }
    if (endVideo) {
        endCall(CALL_TYPE_VIDEO);
    }
    if (endVoice) {
        endCall(CALL_TYPE_VOICE);
    }
}

void WifiQosProvider::startCall(CallType type) {
    VEK_LOGD("WifiQosProvider: startCall eCalltype[%d]", toInt(type));
    setTosForCallType(type, true);
    // The lock follows voice alone. That covers video calls too, because isVoiceActive counts
    // every listed call over WLAN.
    if (type == CALL_TYPE_VOICE) {
        acquireWakelock();
    }
}

void WifiQosProvider::endCall(CallType type) {
    VEK_LOGD("WifiQosProvider: endCall eCalltype[%d]", toInt(type));
    setTosForCallType(type, false);
    if (type == CALL_TYPE_VOICE) {
        releaseWakelock();
    }
}

// Does not check whether either treatment was started: the end commands are sent regardless, and
// releaseWakelock returns early when the lock is not held.
void WifiQosProvider::endBothTreatments() {
    endCall(CALL_TYPE_VOICE);
    endCall(CALL_TYPE_VIDEO);
}

bool WifiQosProvider::isVoiceActive() const {
    return std::any_of(mCallList.begin(), mCallList.end(), isOverWlan);
}

bool WifiQosProvider::isVideoActive() const {
    return std::any_of(mCallList.begin(), mCallList.end(), isVideoOverWlan);
}

// Matches by mId and not by address, since a report may bring a different object for the same
// call. Erasing the first match is enough, as handleActiveCall does not add an mId that is already
// listed.
void WifiQosProvider::removeCallfromList(const sp<Call>& call) {
    if (call == nullptr) {
        return;
    }
    const auto listed = std::find_if(mCallList.begin(), mCallList.end(), [&](const auto& each) {
        VEK_LOGD("WifiQosProvider: it->get()->mId[%s], nCall->mId[%s]", each->mId.c_str(),
                 call->mId.c_str());
        return each->mId == call->mId;
    });
    if (listed != mCallList.end()) {
        mCallList.erase(listed);
    }
}

void WifiQosProvider::clearCallList() {
    mCallList.clear();
}

void WifiQosProvider::acquireWakelock() {
    if (mWakeLockHeld) {
        return;
    }
    // After a failure the flag stays false, so the next acquireWakelock tries again.
    mWakeLockHeld = acquire_wake_lock(PARTIAL_WAKE_LOCK, kWakeLockName) >= 0;
    if (!mWakeLockHeld) {
        VEK_LOGD("%s: failed to acquire wake lock [%d:%s]", __func__, errno, strerror(errno));
    }
    VEK_LOGD("WifiQosProvider: is wakelock Accquired?[%d]", mWakeLockHeld);
}

void WifiQosProvider::releaseWakelock() {
    if (!mWakeLockHeld) {
        return;
    }
    if (release_wake_lock(kWakeLockName) < 0) {
        VEK_LOGD("%s: release wakelock failed. ", __func__);
    } else {
        VEK_LOGD("WifiQosProvider: wakelock is released");
    }
    // Cleared even when the release failed, so that the next voice start asks for the lock again
    // instead of taking it as held.
    mWakeLockHeld = false;
}
