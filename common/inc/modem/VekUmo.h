#pragma once

#include <set>

#include "modem/VekUmoSvc.h"
#include "network/SrmEvent.h"
#include "umo/DsdRecords.h"

class Call;
class IlxInterface;
class VekSrm;

enum VekUmoEventType : int32_t {
    VEK_UMO_DSD_UP_EVENT = 1,
};

/// The modem interface: it owns one client for each modem service, takes them all down when the
/// modem restarts, and is the one door through which the other rooms reach them. Main thread only.
///
/// The clients exist from init() on. An operation on a client that does not exist does nothing and
/// answers false.
class VekUmo : public EventDispatcher<VekUmoEventType> {
public:
    /// The keys of the service clients.
    enum vek_umo_enum_type : int {
        VEK_UMO_DPM = 0,
        VEK_UMO_DMS = 1,
        VEK_UMO_DSD = 2,
        VEK_UMO_DSD_SECONDARY = 3,
        VEK_UMO_WDS = 4,
        VEK_UMO_VOICE = 5,
        VEK_UMO_IMSA = 6,
        VEK_UMO_IMSA_SECONDARY = 7,
    };

    static VekUmo* umoSelf;
    /// The measurement library's interface, null when the library could not be loaded.
    static IlxInterface* ilxInst;

    VekUmo(VekSrm& srm, VekCom& com, VekTimer& timer);
    ~VekUmo();

    VekUmo(const VekUmo&) = delete;
    VekUmo& operator=(const VekUmo&) = delete;

    /// Loads the measurement library and creates the clients. Once, before the loop starts.
    void init();

    /// Creates the voice client, which tells `listener` of calls; a null record means that there
    /// is none. The first listener stays.
    void registerQosListener(std::function<void(android::sp<Call>)> listener);

    /// Sends the framework the IMS registration status of both subscriptions.
    void reportImsRegistrationState();

    // Services that come and go. A callback may register and release any callback.

    void registerServiceUpCb(vek_umo_enum_type type, UmoServiceCallback callback);
    void releaseServiceUpCb(vek_umo_enum_type type, const UmoServiceCallback& callback);
    void registerServiceDownCb(vek_umo_enum_type type, UmoServiceCallback callback);
    void releaseServiceDownCb(vek_umo_enum_type type, const UmoServiceCallback& callback);
    void processUmoCb(int type);
    void processModemDownCb(int type);

    // WWAN activity and data latency. `slotId` is the subscription that WDS binds to.

    bool setLoActivity(dsd_wwan_activity_enum_type_v01 activity);
    void setDataLowLatencyLevel(int slotId, int uplink, int downlink,
                                bool enableConnectionExtension);
    void setDataLowLatencyPriorityData(bool priority);
    void resetDataLowLatencyLevelAndPriorityData(int slotId, int uplink, int downlink,
                                                 bool priority, bool enableConnectionExtension);

    // The data subscription. Clearing, listing and configuring answer whether the modem took the
    // request; what came of it reaches their listeners later.

    bool setDynamicDDSSwitch(bool enable);
    bool clearAppPreferences();
    bool getAppList();
    bool getAppPreference(const std::string& appName, AppPreference& out);
    bool configAppPreference(const std::string& appName, const AppPreference& pref);

    /// A raw request. The service's response listener has its answer before this returns.
    void sendRequest(vek_umo_enum_type service, uint32_t messageId, std::vector<uint8_t>& payload,
                     SubscriptionType subscription, uint32_t instance, const std::string& ifname,
                     void* cookie);

    // Listeners. Registering replaces; releasing any other than the one held changes nothing.

    void registerRespListener(vek_umo_enum_type service, UmoResponseListener listener);
    void releaseRespListener(vek_umo_enum_type service, const UmoResponseListener& listener);
    void registerIndListener(vek_umo_enum_type service, UmoIndicationListener listener);
    void releaseIndListener(vek_umo_enum_type service, const UmoIndicationListener& listener);
    void registerCurrentDDSListener(CurrentDDSListener listener);
    void releaseCurrentDDSListener(const CurrentDDSListener& listener);
    void registerClearAppPreferencesListener(ClearAppPreferencesListener listener);
    void releaseClearAppPreferencesListener(const ClearAppPreferencesListener& listener);
    void registerGetAppListListener(GetAppListListener listener);
    void releaseGetAppListListener(const GetAppListListener& listener);
    void registerConfigAppPreferenceListener(ConfigAppPreferenceListener listener);
    void releaseConfigAppPreferenceListener(const ConfigAppPreferenceListener& listener);

    // For the measurement library.

    VekSrm& getSrm() { return mSrm; }
    VekTimer& getTimer() { return mTimer; }
    static void dumpReport(const dsd_wifi_meas_report_req_msg_v01& report);

    // Callbacks; their last argument is the VekUmo.

    /// Says that the modem has restarted. Any thread.
    static void vekUmoErrorCb(umo_client_type client, int error, void* cookie);
    static void handleUmoSSR(int fd, void* data);
    static void srmEventHandler(SrmEvent event, const void* payload, void* data);
    static void onDsdSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onDsdSecondarySvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onDpmSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onDmsSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onWdsSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onVoiceSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onImsaSvcUp(SvcUpEvent event, const void* payload, void* data);
    static void onImsaSecondarySvcUp(SvcUpEvent event, const void* payload, void* data);

private:
    using CallbackTable = std::map<int, std::set<UmoServiceCallback>>;

    static IlxInterface* loadIlx();

    /// Builds a `Client` from `arguments` and stores it under `key`.
    template <typename Client, typename... Arguments>
    Client& addClient(vek_umo_enum_type key, EventDispatcher<SvcUpEvent>::Callback onSvcUp,
                      Arguments&&... arguments);

    /// Null when there is none. The key decides what type a client has.
    template <typename Client = VekUmoSvc>
    Client* findClient(vek_umo_enum_type key) const {
        const auto entry = mServices.find(key);
        return entry != mServices.end() ? static_cast<Client*>(entry->second.get()) : nullptr;
    }

    void openOwnDsdClient();
    void processSrmEvent(SrmEvent event, const void* payload);

    VekSrm& mSrm;
    VekCom& mCom;
    VekTimer& mTimer;
    CallbackTable mServiceUpCallbacks;
    CallbackTable mServiceDownCallbacks;
    /// Before the clients, whose error callbacks raise it, so that it goes after them.
    LoopSignal mModemDownSignal;
    /// Carries the WWAN activity.
    UmoHandle mDsdClient;
    std::map<int, std::unique_ptr<VekUmoSvc>> mServices;
};
