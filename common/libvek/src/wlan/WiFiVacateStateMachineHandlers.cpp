#include "wlan/WiFiVacateStateMachineHandlers.h"

#include <string>
#include <vector>

#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wlan/VekDriverInterface.h"
#include "wlan/VekSupplicantWrapper.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr int kBeaconsBeforeSwitch = 1;
constexpr size_t kReplySize = 512;
/// The number by which the log line of an unknown reply is known.
constexpr int kUnknownReplyMark = 79;

/// By state, then by event.
constexpr WiFiVacateFSMStateEnum_t kNextStates[][VACATE_EVENT_CONNECTED_5GHZ + 1] = {
    {VACATE_STATE_DESTROY, VACATE_STATE_UNKNOWN, VACATE_STATE_2_4GHZ, VACATE_STATE_5GHZ},
    {VACATE_STATE_DESTROY, VACATE_STATE_UNKNOWN, VACATE_STATE_2_4GHZ, VACATE_STATE_DESTROY},
    {VACATE_STATE_DESTROY, VACATE_STATE_UNKNOWN, VACATE_STATE_DESTROY, VACATE_STATE_5GHZ},
};

WiFiVacateFSMStateEnum_t nextState(WiFiVacateFSMStateEnum_t state, WiFiVacateFSMEventEnum_t event) {
    return event < std::size(kNextStates[state]) ? kNextStates[state][event] : state;
}

/// Null for a mode that is no access point.
const char* ifaceOf(VekWiFiModeType mode) {
    if (mode == VEK_WIFI_MODE_SAP) {
        return VekUtils::getWlanChipsetType() == WLAN_CHIPSET_ORUN ? "softap0" : "wlan0";
    }
    return mode == VEK_WIFI_MODE_P2P_GO ? "p2p0" : nullptr;
}

bool parseChannelSwitchData(const std::string& reply) {
    const bool accepted = reply.starts_with("OK");
    if (!accepted && !reply.starts_with("FAIL")) {
        VEK_LOGE(":%d:%s: Error: Unknown response: rspData = %s", kUnknownReplyMark, __func__,
                 reply.c_str());
    }
    VEK_LOGD("Channel Switch returned by wpa, result = %d", accepted);
    return accepted;
}

bool requestChannelSwitch(int freqMHz, supplicantType_t type, VekSupplicantWrapper& supp) {
    if (!supp.connectToSupplicant(type)) {
        VEK_LOGE("Error: connectToSupplicant error");
        return false;
    }
    const std::string cmd = std::string(VekSupplicantWrapper::chanSwitchCmd) + " " +
                            std::to_string(kBeaconsBeforeSwitch) + " " + std::to_string(freqMHz);
    char reply[kReplySize] = {};
    size_t length = sizeof reply - 1;
    if (!supp.sendCommandToSupplicant(cmd, reply, &length, type)) {
        VEK_LOGE("Error: sendCommandToSupplicant error");
        return false;
    }
    return parseChannelSwitchData(reply);
}

/// `mode` is that of an access point. Answers whether the daemon took the switch, or has one
/// under way to the same band.
bool doChannelSwitch(int freqMHz, VekWiFiModeType mode, VekSupplicantWrapper& supp) {
    VEK_LOGD("channel switch to target freq %d", freqMHz);
    const supplicantType_t type = mode == VEK_WIFI_MODE_SAP ? SUPPLICANT_SAP : SUPPLICANT_P2P;
    if (requestChannelSwitch(freqMHz, type, supp)) {
        supp.beginChanSwitch(type, freqMHz);
        return true;
    }
    // A daemon refuses a second switch while one is under way, and one to the channel where the
    // first has just taken it. Either way the first's end is still to be read on this connection,
    // and is waited for, within its bound. Asked only after the request: a request that found the
    // connection dead opened another, and a restarted daemon has forgotten the first.
    if (const std::optional<int> pending = supp.getPendingChanSwitch(type)) {
        VEK_LOGD("channel switch to %d is under way", *pending);
        return bandOfFrequency(*pending) == bandOfFrequency(freqMHz);
    }
    supp.disconnectFromSupplicant(type);
    return false;
}

}  // namespace

IWiFiVacateStateMachineHandler::IWiFiVacateStateMachineHandler(VekDriverInterface* driver,
                                                               VekSupplicantWrapper* supp,
                                                               VekWiFiModeType mode)
    : m_vekDriverIface(driver), mMode(mode), m_supp(supp) {}

WiFiVacateFSMStateEnum_t IWiFiVacateStateMachineHandler::onEnter(
    WiFiVacateFSMStateVaribles variables) {
    VEK_LOGD("%s: enter. mode = %d", __func__, mMode);
    const WiFiVacateFSMStateEnum_t next = stateOnEntry(variables);
    VEK_LOGD("%s: exit. nextState = 0x%x, mode = %d", __func__, next, mMode);
    return next;
}

void IWiFiVacateStateMachineHandler::onExit(WiFiVacateFSMStateVaribles /*variables*/) const {
    VEK_LOGD("%s: mode = %d", __func__, mMode);
}

WiFiVacateFSMStateEnum_t IWiFiVacateStateMachineHandler::handleEvent(
    WiFiVacateFSMEventEnum_t event, WiFiVacateFSMStateVaribles variables) {
    VEK_LOGD("%s: enter. evt = 0x%x, mode = %d", __func__, event, mMode);
    const WiFiVacateFSMStateEnum_t next = stateAfter(event, variables);
    VEK_LOGD("%s: exit. nextState = 0x%x, mode = %d", __func__, next, mMode);
    return next;
}

bool IWiFiVacateStateMachineHandler::moveTo(VekFreqBand band, const char* operation) const {
    VEK_LOGD("%s: mode = %d", operation, mMode);
    if (m_vekDriverIface == nullptr || m_supp == nullptr) {
        VEK_LOGE("m_vekDriverIface or m_supp is NULL, cannot vacate");
        return false;
    }
    const char* iface = ifaceOf(mMode);
    if (iface == nullptr) {
        VEK_LOGE("Invalid wifi operation mode: %d", mMode);
        return false;
    }
    std::vector<int> frequencies;
    m_vekDriverIface->getAvailableChannels(iface, band, frequencies);
    if (!frequencies.empty()) {
        return doChannelSwitch(frequencies.front(), mMode, *m_supp);
    }
    if (band == VEK_BAND_2_4GHZ) {
        VEK_LOGE("No available channel, abort vacate");
    } else {
        VEK_LOGE("No available channel, abort restore");
    }
    return false;
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_UnknownState::stateOnEntry(
    WiFiVacateFSMStateVaribles variables) {
    return variables.stopRequested ? VACATE_STATE_DESTROY : VACATE_STATE_UNKNOWN;
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_UnknownState::stateAfter(
    WiFiVacateFSMEventEnum_t event, WiFiVacateFSMStateVaribles /*variables*/) {
    return nextState(VACATE_STATE_UNKNOWN, event);
}

void WiFiVacateStateMachineHandler_24GhzState::doRestore() const {
    moveTo(VEK_BAND_5GHZ, __func__);
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_24GhzState::stateOnEntry(
    WiFiVacateFSMStateVaribles variables) {
    return variables.stopRequested ? stateAfter(VACATE_EVENT_NOT_REQUIRED, variables)
                                   : VACATE_STATE_2_4GHZ;
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_24GhzState::stateAfter(
    WiFiVacateFSMEventEnum_t event, WiFiVacateFSMStateVaribles variables) {
    if (event == VACATE_EVENT_NOT_REQUIRED && variables.restoreAllowed) {
        doRestore();
    } else if (event == VACATE_EVENT_CONNECTED_5GHZ) {
        VEK_LOGE("%s: Error: invalid evt (0x%x) on 24GhzState, destory FSM", "handleEvent", event);
    }
    return nextState(VACATE_STATE_2_4GHZ, event);
}

bool WiFiVacateStateMachineHandler_5GhzState::doVacate() const {
    return moveTo(VEK_BAND_2_4GHZ, __func__);
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_5GhzState::stateOnEntry(
    WiFiVacateFSMStateVaribles variables) {
    mSwitchTaken = false;
    if (variables.stopRequested) {
        return VACATE_STATE_DESTROY;
    }
    mSwitchTaken = doVacate();
    return VACATE_STATE_5GHZ;
}

WiFiVacateFSMStateEnum_t WiFiVacateStateMachineHandler_5GhzState::stateAfter(
    WiFiVacateFSMEventEnum_t event, WiFiVacateFSMStateVaribles /*variables*/) {
    if (event == VACATE_EVENT_CONNECTED_2_4GHZ) {
        VEK_LOGE("%s: Error: invalid evt (0x%x) on 5GhzState, destory FSM", "handleEvent", event);
    }
    return nextState(VACATE_STATE_5GHZ, event);
}
