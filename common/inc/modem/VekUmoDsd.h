#pragma once

#include <memory>

#include "modem/UmoIndInfo.h"
#include "modem/VekUmoSvc.h"
#include "network/SrmEvent.h"
#include "umo/DsdRecords.h"

class IlxInterface;
class VekSrm;
class VekUmoDsd;

using VekUmoDsdIndInfo_s = UmoIndInfo<VekUmoDsd>;

/// The client of the modem's data system determination service, for one subscription. It tells the
/// modem about the WLAN, carries out what the modem wants of the framework and the access points,
/// and holds the conversation about data subscriptions. Main thread only, unless noted.
///
/// Every request blocks until the modem has answered, and fails at once while the service is down.
class VekUmoDsd : public VekUmoSvc {
public:
    /// `ilx` is null when there is no measurement library.
    VekUmoDsd(VekSrm& srm, VekCom& com, VekTimer& timer, IlxInterface* ilx,
              dsd_bind_subscription_enum_v01 subscription);
    ~VekUmoDsd() override;

    void svcUp() override;
    void modemDown() override;

    // For the measurement library.

    /// The report also goes into the resource manager's tables and to a running vacate, and the
    /// last one is sent again after a modem restart; all of that even when the modem missed it.
    void sendWifiAvailableStatus(const dsd_wlan_available_req_msg_v01& req);
    /// Fills `wlan` from `req` and stores it in the table of its association type.
    void cacheWifiAvailableStatus(const dsd_wlan_available_req_msg_v01& req, _Wlan& wlan);
    void sendWqeProfileStatus(const dsd_set_wqe_profile_quality_status_req_msg_v01& req);
    void sendWifiMeasurementReport(const dsd_wifi_meas_report_req_msg_v01& report);
    void stopWifiMeasurement(uint32_t measurementId);
    void createDefaultProfile();

    static void dumpReport(const dsd_wifi_meas_report_req_msg_v01& report);
    static const char* getQualityStr(dsd_wqe_quality_enum_v01 quality);
    static const char* getReasonStr(dsd_wqe_cause_enum_v01 cause);

    // The data subscription. Clearing, listing and configuring answer whether the modem took the
    // request; what came of it reaches their listeners later.

    bool configDynamicDDSSwitch(bool enable);
    bool registerCurrentDDSIndication(bool wanted);
    bool clearAppPreferences();
    bool getAppList();
    /// Adds what the modem holds to `out`.
    bool getAppPreference(const std::string& appName, AppPreference& out);
    bool configAppPreference(const std::string& appName, const AppPreference& pref);

    /// Fills a zeroed request. False when the name or the carriers do not fit it.
    static bool transpose(const std::string& appName, const AppPreference& pref,
                          dsd_config_app_preferences_req_msg_v01& req);

    /// Knows one request: the foreground applications, as names separated by semicolons.
    void sendRequest(uint32_t messageId, std::vector<uint8_t>& payload,
                     SubscriptionType subscription, uint32_t instance, const std::string& ifname,
                     void* cookie) override;

    // Listeners. Registering replaces; releasing any other than the one held changes nothing.

    void registerCurrentDDSListener(CurrentDDSListener listener);
    void releaseCurrentDDSListener(const CurrentDDSListener& listener);
    void registerClearAppPreferencesListener(ClearAppPreferencesListener listener);
    void releaseClearAppPreferencesListener(const ClearAppPreferencesListener& listener);
    void registerGetAppListListener(GetAppListListener listener);
    void releaseGetAppListListener(const GetAppListListener& listener);
    void registerConfigAppPreferenceListener(ConfigAppPreferenceListener listener);
    void releaseConfigAppPreferenceListener(const ConfigAppPreferenceListener& listener);

    /// The wake lock that all DSD clients share; any other name is refused. Any thread.
    bool acquireDsdWakelock(const char* name);
    bool releaseDsdWakelock(const char* name);

    // Callbacks; `cookie` and `data` are the VekUmoDsd.

    /// On the library's thread.
    static void umoDsdIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                            uint32_t length, void* cookie);
    static void handleAllDsdInds(int fd, void* data);
    /// Drops an indication that was not received by the present client of `self`.
    static void handleDsdInd(VekUmoDsd* self, const VekUmoDsdIndInfo_s* info);
    static void srmEventHandler(SrmEvent event, const void* payload, void* data);

private:
    /// The wake lock of the clients that exist, or a new one for the first.
    static std::shared_ptr<QuietWakeLock> shareWakeLock(VekTimer& timer);

    /// Logs when it is not.
    bool isServiceUp() const { return VekUmoSvc::isServiceUp("VekUmoDsd: DSD service is not up"); }

    bool bindAndRegisterForDsdInd();
    bool bindSubscription();
    bool registerForIndications();
    void sendInitialModemNotifications();
    void resendWifiStatus();
    void sendNotifyDataSettings(const dsd_notify_data_settings_req_msg_v01& req);
    void sendWiFiServiceCap();

    void dispatch(const VekUmoDsdIndInfo_s& info);

    void handleNatKeepAliveInd(const VekUmoDsdIndInfo_s& info);
    void sendNatKeepAliveMsg(const dsd_nat_keep_alive_info_ind_msg_v01& ind);
    void startNatKeepAlive(const dsd_nat_keep_alive_info_ind_msg_v01& ind);
    void stopNatKeepAlive();
    void processSrmEvent(SrmEvent event, const void* payload);
    void sendNatKeepAliveResponse(const VekNatKeepAliveResultInfo& result);

    static void handleRefreshCountryCodeInd();
    void handleWiFiBandVacateInd(const VekUmoDsdIndInfo_s& info);
    void vacateBand();

    void handleStartWifiMeasInd(const VekUmoDsdIndInfo_s& info);
    void handleStopWifiMeasInd(const VekUmoDsdIndInfo_s& info);
    void handleWqeProfileInitInd(const VekUmoDsdIndInfo_s& info);
    void handleSetWqeProfileInd(const VekUmoDsdIndInfo_s& info);

    void handleCurrentDDSInd(const VekUmoDsdIndInfo_s& info);
    void handleRemoveAppPrefInd(const VekUmoDsdIndInfo_s& info);
    void handleConfigAppPrefInd(const VekUmoDsdIndInfo_s& info);
    void handleGetAppListInd(const VekUmoDsdIndInfo_s& info);

    void sendDsdSetForegroundAppListReq(const dsd_set_foreground_app_list_req_msg_v01& req,
                                        UmoResponse& response);

    VekSrm& mSrm;
    VekCom& mCom;
    IlxInterface* const mIlx;
    const dsd_bind_subscription_enum_v01 mSubscription;
    /// The framework has been asked to start a keep-alive that has neither failed nor been stopped.
    bool mNatKeepAliveActive = false;
    dsd_wlan_available_req_msg_v01 mLastWifiStatus{};
    const std::shared_ptr<QuietWakeLock> mWakeLock;
    Mailbox<VekUmoDsdIndInfo_s> mIndications;
    ListenerSlot<SubscriptionType> mCurrentDDSListener;
    ListenerSlot<bool> mClearAppPreferencesListener;
    ListenerSlot<android::sp<AppList>> mGetAppListListener;
    ListenerSlot<android::sp<ConfigResult>> mConfigAppPreferenceListener;
};
