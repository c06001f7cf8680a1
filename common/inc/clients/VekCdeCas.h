#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "clients/CasClientCb.h"
#include "clients/VekFeatureCache.h"
#include "clients/VekWlanNetworkCache.h"
#include "clients/VekWwanNetworkCache.h"
#include "network/SrmEvent.h"

class VekCom;
class VekSrm;
class VekTimer;
class VekWqeAgent;
class VekWqeInterface;
struct WqeProfile;

/// The client service: who wants to hear about which network, and what they were last told.
///
/// Main thread only. An in-process client may register and deregister from within its callback; a
/// HIDL client's calls arrive later, through the queue of the internal API service.
class VekCdeCas {
public:
    using WifiStateCallback = void (*)(bool enabled, void* data);

    /// `wqe` may be null.
    VekCdeCas(VekTimer& timer, VekCom& com, VekWqeInterface* wqe);
    /// Makes no call into the quality implementation, which may be gone by now.
    ~VekCdeCas();

    VekCdeCas(const VekCdeCas&) = delete;
    VekCdeCas& operator=(const VekCdeCas&) = delete;

    // Network configuration. WLAN and WWAN share one list of clients, so whoever registers for
    // either hears both; the two differ only in the state that is replayed.

    void registerForWlanNetConfigChange(const CasClientCb& client, void* unused = nullptr);
    void registerForWwanNetConfigChange(const CasClientCb& client, void* unused = nullptr);
    void deregisterForWlanNetConfigChange(const CasClientCb& client);
    void deregisterForWwanNetConfigChange(const CasClientCb& client);
    /// Also ends the client's profiles that have the default operator and no overrides.
    void deregisterForAllNetConfig(const CasClientCb& client);

    /// With a `profile`, registers `client` for it. Without one, `callback` becomes the single
    /// in-process WLAN listener, until a later call replaces it with another or with null.
    void registerForWifiNotification(const CasClientCb& client, const char* profile,
                                     const _CQEClientOverrides& overrides,
                                     const std::string& operatorName, CasRecordCallback callback,
                                     void* data);
    /// Replaces the single listener that hears WLAN being switched on and off.
    void registerForWifiStateChangeNotification(WifiStateCallback callback, void* data);

    void sendCachedNotification(MessageId message, const CasClientCb& client, bool notify);
    /// Tells the client, with a WWAN record that names no network, when there is no default.
    void sendEmptyIfNoDefaultNet(const CasClientCb& client);

    void setWlanConnectivity(bool connected);
    bool getWlanConnectivity() const { return isWlanConnected; }

    /// A list holds each client once.
    static void addCallback(const CasClientCb& client, std::list<CasClientCb>& clients);
    static void removeCallback(const CasClientCb& client, std::list<CasClientCb>& clients);

    // The resource manager's events.

    void sendNetConfigChangeEvent(const VekSrmSqiChangeEventData& event);
    void sendDefaultNetworkChangeEvent(const VekSrmDefaultNetworkChangeEventData& event);
    void sendWifiStateChangeEvent(const VekSrmWifiState* event);
    void sendWifiSwitchStateChangeEvent(const VekSrmWifiSwitchState* event);
    void sendWifiApInfoEvent(const VekSrmSqiChangeEventData& event);
    void sendWifiP2pInfoEvent(const VekSrmSqiChangeEventData& event);

    // Quality profiles. `profile` is a terminated name. A profile lives from its first client to
    // its last, and then gives up its agent or its RSSI offload, whichever call ends it.

    void registerForNoninternetService(const CasClientCb& client, const void* profile);
    void deregisterForNoninternetService(const CasClientCb& client, const void* profile);
    /// For in-process clients only.
    void deregisterForNoninternetService(const CasClientCb& client, const void* profile,
                                         const std::string& operatorName,
                                         _CQEClientOverrides overrides);
    void registerForNoninternetServiceInternal(const CasClientCb& client, const void* profile,
                                               const std::string& operatorName,
                                               const _CQEClientOverrides& overrides);
    void deregisterForNoninternetServiceInternal(const CasClientCb& client, const void* profile,
                                                 const std::string& operatorName,
                                                 const _CQEClientOverrides& overrides);
    /// The form without an agent: the framework is asked to watch the RSSI itself.
    void registerForNoninternetServiceTalpiInternal(const CasClientCb& client, const void* profile,
                                                    const std::string& operatorName,
                                                    const _CQEClientOverrides& overrides);
    void deregisterForNoninternetServiceTalpiInternal(const CasClientCb& client,
                                                      const void* profile,
                                                      const std::string& operatorName,
                                                      const _CQEClientOverrides& overrides);

    /// Replays a known verdict to the in-process clients whose data is that of `cbData`.
    void sendCachedProfileUpdate(const ProfileMapKey& key, profileCbData cbData);
    void updateResult(std::string profile, std::string operatorName, _CQEClientOverrides overrides,
                      const WqeResult& result);

    /// Start and stop the agent of the internet profile, to which nobody here listens.
    void registerForInternetService();
    void deregisterForInternetService();

    // Network requests. `request` points at a HoxNetworkRequestStruct. The framework is asked to
    // bring a network up for its first client and to tear it down after its last.

    void registerForNetRequestChange(const CasClientCb& client, const void* request);
    void deregisterForNetRequestChange(const CasClientCb& client, const void* request);
    void deregisterForAllNetRequest(const CasClientCb& client);
    void sendCachedNetRequestNotification(const CasClientCb& client, const void* request);
    void sendNetworkRequestInfoEvent(const _ratInfo& info);
    /// Asks for every requested network again, as a framework that has just started needs.
    void requestBringUpNetwork();
    /// Tells every client that has had a result that its network is down.
    void sendNetRequestDisconnectInfo();

private:
    /// Serves the HIDL clients among `clients`.
    template <typename Record, typename Clients>
    static void sendNotification(MessageId message, const Record& record, const Clients& clients,
                                 bool notify);
    static void sendOverHidl(const CasClientCb& client, MessageId message, const void* record,
                             bool notify);
    static void replayOverHidl(const CasClientCb& client, MessageId message, const void* record);

    VekNetworkCache* cacheFromRat(vek_rat_type rat);
    CasWwanNetConfigType wwanRecord() const;
    CasWlanNetConfigType wlanRecord() const;
    void sendCachedWlanNotification(const CasClientCb& client, bool notify);

    void updateWlanCache(const VekSrmSqiChangeEventData& event);
    void updateWwanCache(const VekSrmSqiChangeEventData& event);
    void announceWwan();
    void announceWlan(const CasWlanNetConfigType& record);
    void tellWifiListener(CasWlanNetConfigType record) const;
    void tellWifiStateListener(bool enabled) const;
    void announceAccessPoint(vek_rat_type rat, vek_network_state_enum_type state) const;

    WqeProfile* findProfile(const ProfileMapKey& key) const;
    WqeProfile& addProfile(const ProfileMapKey& key, const CasClientCb& client);
    bool addProfileWithAgent(const ProfileMapKey& key, const CasClientCb& client);
    void joinProfile(WqeProfile& profile, const CasClientCb& client);
    void eraseProfile(const ProfileMapKey& key);
    bool destroyAgent(VekWqeAgent* agent);
    void sendNetConfigChangeEventForProfile(WqeProfile& profile, const WqeResult& result);
    template <typename Visit>
    void forEachInProcessClient(const WqeProfile& profile, Visit visit) const;

    VekSrm* const mSrm;
    VekTimer& mTimer;
    VekCom& mCom;
    std::list<CasClientCb> netCfgClients;
    /// No set is ever empty.
    std::map<HoxNetworkRequestStruct, std::set<CasClientCb>> requestClients;
    VekWqeAgent* internetAgent = nullptr;
    VekWwanNetworkCache mWwanCache;
    VekWlanNetworkCache mWlanCache;
    VekFeatureCache mFeatureCache;
    VekWqeInterface* const mWqe;
    VekWifiState wifiState = VEK_WIFI_UNKNOWN;
    VekWifiSwitchState wifiSwitchState = VEK_WIFI_SWITCH_UNKNOWN;
    /// Results are kept for networks that nobody asked for, too.
    std::map<HoxNetworkRequestStruct, VekNetworkCache> requestCaches;
    bool isWlanConnected = false;
    std::map<ProfileMapKey, std::unique_ptr<WqeProfile>> wqeProfiles;
    CasRecordCallback wifiNotifyCb = nullptr;
    void* wifiNotifyData = nullptr;
    WifiStateCallback wifiStateCb = nullptr;
    void* wifiStateData = nullptr;
};
