#pragma once

#include <memory>

#include "network/VekNetworkRecords.h"

class VekCom;
class VekDriverInterface;
class VekSrm;
class WiFiVacateStateMachine;
enum supplicantType_t : uint32_t;

enum UnlicensedWiFiMngrVacateReqEnum_t : int32_t {
    WIFI_VACATE_REQ_START = 0,
    WIFI_VACATE_REQ_NOT_REQUIRED = 1,
};

/// Clears the 5 GHz band for the modem: moves the device's access points to 2.4 GHz, and back when
/// the band is no longer needed. Main thread only.
class UnlicensedWifiManager {
public:
    /// Creates the manager on first use.
    static UnlicensedWifiManager* getInstance();
    static void deleteInstance();
    /// The manager outlives what initialize() gave it, so the owner of `com` calls this before the
    /// loop goes. A vacate on that loop is dropped where it stands: no access point is moved back.
    static void leaveLoop(const VekCom& com);

    UnlicensedWifiManager(const UnlicensedWifiManager&) = delete;
    UnlicensedWifiManager& operator=(const UnlicensedWifiManager&) = delete;

    /// Comes before every start request, and releases what is left of an earlier vacate.
    void initialize(VekSrm* srm, VekCom* com);

    /// For a start, whether the band counts as vacated. The end of a vacate goes to the soft access
    /// point's machine and then to the P2P group's, where they exist, and is answered with false.
    bool sendWiFiVacateRequest(UnlicensedWiFiMngrVacateReqEnum_t request);

    /// A status of the access point that the record's `mode` names.
    void updateWiFiStatusChangeEvent(const _Wlan& status);

    /// Whether the driver could be reached for the latest vacate; its end does not change that.
    bool getVacateRunningFlag() const { return mRunning; }

    /// The supplicant wrapper's channel-switch callback; `suppType` points at a supplicantType_t.
    static void chanSwitchCompleteCb(void* suppType, void* self);
    /// The destroy callback of both machines.
    static void wifiVacateFSMDestoryCb(void* machine);

    static void sendCachedWiFiStatus(const _Wlan* status, WiFiVacateStateMachine* machine);
    /// Deletes a machine that nobody else owns.
    static void cleanupWiFiVacateFSM(WiFiVacateStateMachine* machine);

private:
    UnlicensedWifiManager();
    ~UnlicensedWifiManager();

    bool startVacate();
    void prepareVacate();
    void releaseVacate();
    /// Corrects the band of a connected access point's record by where the daemon runs it or is
    /// taking it.
    void placeByDaemon(_Wlan& status, supplicantType_t type) const;
    void finishSwitch(supplicantType_t type);
    std::unique_ptr<WiFiVacateStateMachine> makeMachine(VekWiFiModeType mode) const;
    WiFiVacateStateMachine* machineFor(VekWiFiModeType mode) const;

    /// Not a smart pointer: the loop may still be running when statics are destroyed.
    static UnlicensedWifiManager* instancePtr;

    VekSrm* mSrm = nullptr;
    VekCom* mCom = nullptr;
    std::unique_ptr<VekDriverInterface> mDriver;
    std::unique_ptr<WiFiVacateStateMachine> mSapMachine;
    std::unique_ptr<WiFiVacateStateMachine> mP2pMachine;
    bool mRunning = false;
};
