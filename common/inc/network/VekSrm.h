#pragma once

#include <list>
#include <memory>
#include <string>

#include "network/SrmEvent.h"
#include "network/VekWlanInfo.h"
#include "network/VekWwanInfo.h"
#include "runtime/EventDispatcher.h"

class Vek;
class VekSupplicantWrapper;

/// Names the history tables of the resource manager.
enum VekResourceType : int {
    VEK_RESOURCE_WLAN = 2,
    VEK_RESOURCE_SOFTAP = 3,
    VEK_RESOURCE_P2P = 4,
    VEK_RESOURCE_STATION = 5,
    VEK_RESOURCE_WWAN = 6,
    /// The newest reports that were connected and named an interface.
    VEK_RESOURCE_CONNECTED_WLAN = 7,
    VEK_RESOURCE_CONNECTED_WWAN = 8,
};

/// The system resource manager: the one place where the state of the device's networks is kept.
/// The framework's commands update it, and it tells its subscribers what changed. Main thread only.
class VekSrm : public EventDispatcher<SrmEvent> {
public:
    /// The first one is the instance until it is destroyed; any other built meanwhile refuses
    /// every command.
    explicit VekSrm(Vek& vek);
    ~VekSrm();

    VekSrm(const VekSrm&) = delete;
    VekSrm& operator=(const VekSrm&) = delete;

    /// Logs an error and answers null when there is none.
    static VekSrm* getInstance();

    // Commands.

    /// The callback on the main object's command dispatcher; `userdata` is the resource manager.
    static void processVekCmd(CommandId cmd, const void* data, void* userdata);
    /// Handles `wlan` as if the framework had reported it.
    void updateWlanInfo(const _Wlan& wlan);
    /// Follows a DHCP renew, and answers whether the step from `prev` to `cur` is part of one.
    bool isDhcpRenewState(const _WlanInfo& cur, const _Wlan& prev);
    int updateWwanDormancyStatus(int status);

    // Tables. `type` is a VekResourceType; any other is answered with VEK_RET_ERROR.

    int putResourceInfo(int type, const void* record);
    int getListResourceInfo(int n, int type, void* out);
    /// The newest record of one of the WLAN tables, or of one of the WWAN tables.
    _Wlan getWlanInfo(VekResourceType type = VEK_RESOURCE_WLAN);
    _Wwan getWwanInfo(VekResourceType type = VEK_RESOURCE_WWAN);
    /// The radio technology of the newest WWAN report, which the table does not keep.
    vek_rat_subtype getReportedSubrat() const { return mReportedSubrat; }
    int updateWlanScanResults(const void* scanInput);
    std::list<VekWlanScanListResourceType> getWlanScanResults();

    // Queries.

    static vek_rat_type getDefaultNetwork() { return defaultNetwork; }
    static void invalidateDefaultNetwork() { defaultNetwork = rat_invalid; }
    static bool isRatDormant(vek_rat_type rat) { return rat == rat_wwan && isWwanDormant; }
    /// Whether `name` is an interface of the connected WLAN or WWAN.
    bool isIfaceSelectable(const char* name);
    int getNumInterfacesAvailable();
    const char* getWifiIfaceDefName() const { return wifiIface.c_str(); }
    bool getPreciseSampling() const { return preciseSampling; }
    /// There is no battery table: this reads the `rssi` of whichever table was used last.
    int getCurrentBatteryLevel(uint32_t* level);

    // Features.

    bool getFeatureStatus(const VekFeatureInfoType* info) const;
    bool hasUserEnabledWqe() const;
    void setFeatureStatus(const VekFeatureInfoType* info);

    // Updates that raise an event.

    void requestForPreciseSampling();
    void stopPreciseSampling();
    void updateSubrat(vek_rat_subtype subrat);
    /// Announce the soft access point, or the P2P group, as connected.
    void updateSoftApInfo();
    void updateP2pInfo();

    // WLAN control.

    /// Never null.
    VekSupplicantWrapper* getSupplicant() { return mSupplicant.get(); }
    /// While on, a link that the supplicant reports lost is handled like the framework's report.
    void startMonitorBssid();
    void stopMonitorBssid();

    // Requests to the framework.

    void bringUpNetwork(vek_rat_type rat, vek_slot_type slot);
    void tearDownNetwork(vek_rat_type rat, vek_slot_type slot);

private:
    /// The table of `type`, which becomes the current one, or null when there is none.
    VekResourceInfo* selectTable(int type);

    void handleCommand(CommandId cmd, const void* data);
    void handleDefaultNetwork(const _DefaultNetwork* report);
    void handleNetworkRequestResult(const _ratInfo* report);
    void handleProfileStatus(const VekProfileWlanStatus* report);
    void handleNatKeepAliveResult(const VekNatKeepAliveResultInfo* report);
    void handleProfileOverride(const _IMSProfileOverrideSetting* report);
    void handleSoftApInfo(const VekWifiApInfoType* report);
    void handleP2pInfo(const VekWifiP2pInfoType* report);
    void announceAccessPoint(SrmEvent event, vek_rat_type rat, vek_network_state_enum_type state);

    void handleWlanReport(const _WlanInfo* report);
    bool isOwnIface(const _Wlan& wlan) const;
    bool isOwnIfaceV6(const _Wlan& wlan) const;
    void storeWlanReport(const _WlanInfo& cur);
    void announceWlanTransition(const _WlanInfo& cur, const _Wlan& prev);
    void announceWlanLink(const _Wlan& wlan);
    void announceWlanSettings(const _WlanInfo& cur, const _Wlan& prev);
    void handleWlanConnectivityUp(const _VekWlanFamType* report);

    void handleWwanReport(const _WwanInfo* report);
    void announceWwanOperator(const _Wwan& cur, const _Wwan& prev);
    void announceWwanTransition(const _Wwan& cur, const _Wwan& prev);
    void announceWwanSignal(const _Wwan& cur, const _Wwan& prev);
    void announceWwanLink(const _Wwan& wwan);

    void announceWqeStatus();

    static VekSrm* instancePtr;
    static vek_rat_type defaultNetwork;
    static bool isWwanDormant;
    static vek_rat_subtype _wwansubrat;

    /// First, so that it hears of a WLAN transition before any other subscriber, and goes last.
    const std::unique_ptr<VekSupplicantWrapper> mSupplicant;

    VekResourceInfo* currentTable = nullptr;
    VekWlanInfo mWlanTable;
    VekWlanInfo mP2pTable;
    VekWlanInfo mSoftApTable;
    VekWlanInfo mStationTable;
    VekWwanInfo mWwanTable;
    VekWlanInfo mConnectedWlanTable;
    VekWwanInfo mConnectedWwanTable;
    vek_rat_subtype mReportedSubrat = subtype_unknown;

    bool inDhcpRenew = false;
    const bool wqeAllowed;
    const std::string wifiIface;
    bool preciseSampling = false;
    bool imsProfileOverride = false;
};
