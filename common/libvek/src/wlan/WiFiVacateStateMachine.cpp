#include "wlan/WiFiVacateStateMachine.h"

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

WiFiVacateStateMachine::WiFiVacateStateMachine(VekDriverInterface* driver,
                                               VekSupplicantWrapper* supp, VekWiFiModeType mode,
                                               WiFiVacateFSMStateEnum_t initialState)
    : mState(initialState), mMode(mode) {
    mHandlers[VACATE_STATE_UNKNOWN] =
        std::make_unique<WiFiVacateStateMachineHandler_UnknownState>(driver, supp, mode);
    mHandlers[VACATE_STATE_2_4GHZ] =
        std::make_unique<WiFiVacateStateMachineHandler_24GhzState>(driver, supp, mode);
    mHandlers[VACATE_STATE_5GHZ] =
        std::make_unique<WiFiVacateStateMachineHandler_5GhzState>(driver, supp, mode);
}

void WiFiVacateStateMachine::processEvent(WiFiVacateFSMEventEnum_t event) {
    VEK_LOGD("WiFiVacateStateMachine processEvent: evt = 0x%x, currentState = 0x%x, mode = %d",
             event, mState, mMode);
    if (event == VACATE_EVENT_NOT_REQUIRED) {
        mVariables.stopRequested = true;
    }
    IWiFiVacateStateMachineHandler* handler = getCurrentStateHandler();
    if (handler == nullptr) {
        VEK_LOGD("Error: Invalid State Handle, state = 0x%x", mState);
        return;
    }

    WiFiVacateFSMStateEnum_t next = handler->handleEvent(event, mVariables);
    while (next != mState) {
        handler->onExit(mVariables);
        if (next == VACATE_STATE_DESTROY) {
            if (mDestroyCallback != nullptr) {
                mDestroyCallback(mDestroyArgument);
            }
            return;
        }
        if (next == VACATE_STATE_UNKNOWN) {
            noteLinkDown();
        }
        mState = next;
        handler = getCurrentStateHandler();
        next = handler->onEnter(mVariables);
    }
}

// On 5 GHz the link drops because the access point was moved; on 2.4 GHz, because it was stopped.
void WiFiVacateStateMachine::noteLinkDown() {
    mVariables.restoreAllowed = mState == VACATE_STATE_5GHZ;
    if (mVariables.restoreAllowed) {
        VEK_LOGD("set RESTORE_ALLOWED");
    } else {
        VEK_LOGD("set RESTORE_NOT_ALLOWED");
    }
}

IWiFiVacateStateMachineHandler* WiFiVacateStateMachine::getCurrentStateHandler() const {
    const auto entry = mHandlers.find(mState);
    if (entry == mHandlers.end()) {
        VEK_LOGE("Error: No handler mapping to current state: 0x%x", mState);
        return nullptr;
    }
    return entry->second.get();
}

bool WiFiVacateStateMachine::leavesBandFree() const {
    const auto entry = mHandlers.find(mState);
    return entry != mHandlers.end() && entry->second->leavesBandFree();
}

bool WiFiVacateStateMachine::registerFSMDestoryCb(DestroyCallback callback, void* argument) {
    if (mDestroyCallback != nullptr) {
        VEK_LOGE("Error: WiFi Vacate FSM destory callback has been registered");
        return false;
    }
    mDestroyCallback = callback;
    mDestroyArgument = argument;
    return true;
}

bool WiFiVacateStateMachine::unRegisterFSMDestoryCb() {
    if (mDestroyCallback == nullptr) {
        VEK_LOGE("Error: WiFi Vacate FSM destory callback has been unregistered");
        return false;
    }
    mDestroyCallback = nullptr;
    mDestroyArgument = nullptr;
    return true;
}
