#pragma once

#include <map>
#include <memory>

#include "wlan/WiFiVacateStateMachineHandlers.h"

/// Follows one access point through a band vacate: off 5 GHz when it is found there, and back when
/// the vacate ends, unless it went down in between. Main thread only.
class WiFiVacateStateMachine {
public:
    using DestroyCallback = void (*)(void* argument);

    /// Nothing is done on entering `initialState`. `driver` and `supp` outlive the machine.
    WiFiVacateStateMachine(VekDriverInterface* driver, VekSupplicantWrapper* supp,
                           VekWiFiModeType mode, WiFiVacateFSMStateEnum_t initialState);

    /// When the event ends the machine, its destroy callback may have deleted it on return.
    void processEvent(WiFiVacateFSMEventEnum_t event);

    /// Null when the state has none.
    IWiFiVacateStateMachineHandler* getCurrentStateHandler() const;

    /// False when there is one already, or, for the second, when there is none.
    bool registerFSMDestoryCb(DestroyCallback callback, void* argument);
    bool unRegisterFSMDestoryCb();

    VekWiFiModeType getWiFiOperMode() const { return mMode; }

    /// Whether the access point is on 2.4 GHz, or its daemon has taken the switch that moves it
    /// there. Before the first event the band is not known.
    bool leavesBandFree() const;

private:
    void noteLinkDown();

    WiFiVacateFSMStateEnum_t mState;
    WiFiVacateFSMStateVaribles mVariables;
    std::map<WiFiVacateFSMStateEnum_t, std::unique_ptr<IWiFiVacateStateMachineHandler>> mHandlers;
    DestroyCallback mDestroyCallback = nullptr;
    void* mDestroyArgument = nullptr;
    const VekWiFiModeType mMode;
};
