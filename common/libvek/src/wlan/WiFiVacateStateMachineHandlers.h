// The states of one access point during a band vacate. Main thread only.
#pragma once

#include "runtime/VekTypes.h"

class VekDriverInterface;
class VekSupplicantWrapper;

enum WiFiVacateFSMStateEnum_t : uint32_t {
    /// Not connected, or the band is not known.
    VACATE_STATE_UNKNOWN = 0,
    VACATE_STATE_2_4GHZ = 1,
    VACATE_STATE_5GHZ = 2,
    /// Never entered: a transition to it ends the machine.
    VACATE_STATE_DESTROY = 3,
};

enum WiFiVacateFSMEventEnum_t : uint32_t {
    VACATE_EVENT_NOT_REQUIRED = 0,
    /// Also follows a finished channel switch.
    VACATE_EVENT_LINK_DOWN = 1,
    VACATE_EVENT_CONNECTED_2_4GHZ = 2,
    VACATE_EVENT_CONNECTED_5GHZ = 3,
};

struct WiFiVacateFSMStateVaribles {
    bool stopRequested = false;
    /// A move back to 5 GHz is due.
    bool restoreAllowed = false;
};

/// One state. The operations that return a state name the next one, which may be their own.
class IWiFiVacateStateMachineHandler {
public:
    /// Without `driver` or `supp` the access point is never moved.
    IWiFiVacateStateMachineHandler(VekDriverInterface* driver, VekSupplicantWrapper* supp,
                                   VekWiFiModeType mode);
    virtual ~IWiFiVacateStateMachineHandler() = default;

    WiFiVacateFSMStateEnum_t onEnter(WiFiVacateFSMStateVaribles variables);
    void onExit(WiFiVacateFSMStateVaribles variables) const;
    WiFiVacateFSMStateEnum_t handleEvent(WiFiVacateFSMEventEnum_t event,
                                         WiFiVacateFSMStateVaribles variables);

    /// Whether the access point is off 5 GHz in this state, or on its way off it.
    virtual bool leavesBandFree() const = 0;

protected:
    /// Asks for a switch to the first usable channel of `band`, and answers whether the daemon
    /// took it or has one under way to that band. Only the daemon's later event tells that the
    /// access point has moved.
    bool moveTo(VekFreqBand band, const char* operation) const;

private:
    virtual WiFiVacateFSMStateEnum_t stateOnEntry(WiFiVacateFSMStateVaribles variables) = 0;
    virtual WiFiVacateFSMStateEnum_t stateAfter(WiFiVacateFSMEventEnum_t event,
                                                WiFiVacateFSMStateVaribles variables) = 0;

    VekDriverInterface* const m_vekDriverIface;
    const VekWiFiModeType mMode;
    VekSupplicantWrapper* const m_supp;
};

class WiFiVacateStateMachineHandler_UnknownState : public IWiFiVacateStateMachineHandler {
public:
    using IWiFiVacateStateMachineHandler::IWiFiVacateStateMachineHandler;

    /// Its band is not known.
    bool leavesBandFree() const override { return false; }

private:
    WiFiVacateFSMStateEnum_t stateOnEntry(WiFiVacateFSMStateVaribles variables) override;
    WiFiVacateFSMStateEnum_t stateAfter(WiFiVacateFSMEventEnum_t event,
                                        WiFiVacateFSMStateVaribles variables) override;
};

class WiFiVacateStateMachineHandler_24GhzState : public IWiFiVacateStateMachineHandler {
public:
    using IWiFiVacateStateMachineHandler::IWiFiVacateStateMachineHandler;

    void doRestore() const;

    bool leavesBandFree() const override { return true; }

private:
    WiFiVacateFSMStateEnum_t stateOnEntry(WiFiVacateFSMStateVaribles variables) override;
    WiFiVacateFSMStateEnum_t stateAfter(WiFiVacateFSMEventEnum_t event,
                                        WiFiVacateFSMStateVaribles variables) override;
};

class WiFiVacateStateMachineHandler_5GhzState : public IWiFiVacateStateMachineHandler {
public:
    using IWiFiVacateStateMachineHandler::IWiFiVacateStateMachineHandler;

    /// Whether the daemon took the switch to 2.4 GHz, or has one under way there.
    bool doVacate() const;

    /// Only once the daemon has taken a switch that moves it away.
    bool leavesBandFree() const override { return mSwitchTaken; }

private:
    WiFiVacateFSMStateEnum_t stateOnEntry(WiFiVacateFSMStateVaribles variables) override;
    WiFiVacateFSMStateEnum_t stateAfter(WiFiVacateFSMEventEnum_t event,
                                        WiFiVacateFSMStateVaribles variables) override;

    /// For the latest entry into this state.
    bool mSwitchTaken = false;
};
