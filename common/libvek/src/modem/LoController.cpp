#include "modem/LoController.h"

#include <algorithm>
#include <array>

#include "modem/VekUmo.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_LO;

constexpr SrmEvent kWatchedEvents[] = {SRM_SCREEN_STATE_EVENT, SRM_USER_ACTIVITY_EVENT,
                                       SRM_WWAN_STATE_CHANGE_EVENT,
                                       SRM_DEFAULT_NETWORK_CHANGE_EVENT};

constexpr std::array kUmtsFamily = {subtype_umts, subtype_hsdpa, subtype_hsupa, subtype_hspa};

/// Takes the state from an event of the host, unless the event is of another kind (false).
bool readDeviceState(const void* payload, VekSrmDeviceStateEventData::Kind kind, bool& state) {
    const auto& data = *static_cast<const VekSrmDeviceStateEventData*>(payload);
    if (data.kind == kind) {
        state = data.isOn != 0;
    }
    return data.kind == kind;
}

}  // namespace

LoController::LoController(VekSrm& srm, VekUmo& umo) : mSrm(srm), mUmo(umo) {
    VEK_LOGI("LoController Xtor");
    for (const SrmEvent event : kWatchedEvents) {
        mSrm.regEventCallback(event, srmEventHandler, this);
    }
}

LoController::~LoController() {
    VEK_LOGI("LoController D-Xtor");
    for (const SrmEvent event : kWatchedEvents) {
        mSrm.deregEventCallback(event, srmEventHandler);
    }
}

void LoController::srmEventHandler(SrmEvent event, const void* payload, void* cbData) {
    VEK_LOGI("Received SRM event %d", event);
    if (payload == nullptr || cbData == nullptr) {
        VEK_LOGE("NULL parameters");
        return;
    }
    static_cast<LoController*>(cbData)->handleEvent(event, payload);
}

void LoController::handleEvent(SrmEvent event, const void* payload) {
    switch (event) {
        case SRM_WWAN_STATE_CHANGE_EVENT:
        case SRM_DEFAULT_NETWORK_CHANGE_EVENT:
            evaluate();
            break;
        case SRM_SCREEN_STATE_EVENT:
            // It takes effect with the next evaluation.
            readDeviceState(payload, VekSrmDeviceStateEventData::SCREEN, mScreenOn);
            break;
        case SRM_USER_ACTIVITY_EVENT:
            if (readDeviceState(payload, VekSrmDeviceStateEventData::USER_ACTIVITY, mUserActive)) {
                evaluate();
            }
            break;
        default:
            break;
    }
}

void LoController::evaluate() {
    const bool needed = isConditionMet();
    if (needed != mActivitySent) {
        mUmo.setLoActivity(needed ? DSD_WWAN_ACTIVE : DSD_WWAN_INACTIVE);
        mActivitySent = needed;
    }
}

bool LoController::isConditionMet() const {
    const vek_rat_type defaultNetwork = VekSrm::getDefaultNetwork();
    VEK_LOGI("screen: %d, user active: %d, default nw %d", mScreenOn, mUserActive, defaultNetwork);
    const bool met =
        mScreenOn && mUserActive && defaultNetwork == rat_wwan && isWwanConnectedOnUmts();
    VEK_LOGI("condition met %d", met);
    return met;
}

bool LoController::isWwanConnectedOnUmts() const {
    const _Wwan wwan = mSrm.getWwanInfo();
    // The framework's reports carry only the RAT in `type`, and the technology beside it.
    const int32_t subrat = wwan.type == rat_wwan ? mSrm.getReportedSubrat() : wwan.type;
    VEK_LOGI("conn: %d, subrat %d", wwan.state, subrat);
    return wwan.state == state_connected &&
           std::find(kUmtsFamily.begin(), kUmtsFamily.end(), subrat) != kUmtsFamily.end();
}
