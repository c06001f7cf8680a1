#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "network/SrmEvent.h"
#include "runtime/UniqueFd.h"

class VekCom;
class VekSrm;
struct wpa_ctrl;

/// Selects a daemon: wpa_supplicant on the station's or the P2P interface, or hostapd.
enum supplicantType_t : uint32_t {
    SUPPLICANT_WLAN = 0,
    SUPPLICANT_P2P = 1,
    SUPPLICANT_SAP = 2,
    SUPPLICANT_TYPE_COUNT,
};

using bssidStringCompare = std::less<std::string>;
using BssidSetType = std::set<std::string, bssidStringCompare>;

/// The client of wpa_supplicant and hostapd. For each daemon it keeps a command connection and a
/// monitor connection, whose events it reads on the main loop. The station's connections follow
/// the state of the WLAN. Main thread only; a command blocks until it is answered or times out.
class VekSupplicantWrapper {
public:
    /// What `first` points at lives only for the call.
    using EventCallback = void (*)(void* first, void* data);

    static constexpr char signalPollCmd[] = "SIGNAL_POLL";
    static constexpr char scanCmd[] = "SCAN TYPE=ONLY";
    static constexpr char scanResultCmd[] = "SCAN_RESULTS";
    static constexpr char statusCmd[] = "STATUS-NO_EVENTS";
    static constexpr char chanSwitchCmd[] = "CHAN_SWITCH";
    /// Both daemons know this one; hostapd does not know `statusCmd`.
    static constexpr char apStatusCmd[] = "STATUS";

    /// Opens nothing. Of `srm`, which may still be under construction, only the dispatcher is used.
    VekSupplicantWrapper(VekCom& com, VekSrm& srm);
    /// Drops its connections without waiting for any daemon.
    ~VekSupplicantWrapper();

    VekSupplicantWrapper(const VekSupplicantWrapper&) = delete;
    VekSupplicantWrapper& operator=(const VekSupplicantWrapper&) = delete;

    // Connections.

    /// True when the command connection is open, even if the monitor could not be started.
    bool connectToSupplicant(supplicantType_t type = SUPPLICANT_WLAN);
    /// False when the command connection was not open.
    bool disconnectFromSupplicant(supplicantType_t type = SUPPLICANT_WLAN);
    /// Opens the monitor connection without putting it on the loop.
    bool attachToSupplicant(supplicantType_t type = SUPPLICANT_WLAN);
    void startMonitorWpaEvents(supplicantType_t type = SUPPLICANT_WLAN);
    void stopMonitorWpaEvents(supplicantType_t type = SUPPLICANT_WLAN);
    /// A daemon can take commands although it has refused its monitor.
    bool hearsEventsOf(supplicantType_t type) const {
        return isValid(type) && isMonitorStarted[type];
    }

    // Commands. Each reconnects and tries once more when it gets no reply, and leaves the daemon
    // disconnected when that fails too.

    /// True for any reply, a refusal included. `replyLen` holds the capacity on entry and the
    /// length on success; the reply is not terminated.
    bool sendCommandToSupplicant(const std::string& cmd, char* reply, size_t* replyLen,
                                 supplicantType_t type);
    /// The same for the station, which it connects first.
    bool sendCommandToSupplicant(const std::string& cmd, char* reply, size_t* replyLen);
    /// For the station, which must be connected. False for a refusal, and for a signal poll
    /// whose reply holds no RSSI.
    bool sendCommandToSupplicant(const std::string& cmd);
    /// A vendor command for the station's driver. False for a refusal.
    bool sendVendorCmdToSupplicant(uint16_t subcmd, const std::string& hexData, char* reply,
                                   size_t* replyLen);

    /// In MHz, from the daemon's own STATUS; none when it cannot say, as when the reply names no
    /// frequency or its line was cut off. A connection that was not open before is opened whole,
    /// monitor included, for the one question, and closed again.
    std::optional<int> getOperatingFrequency(supplicantType_t type);

    /// In dBm, from the last successful signal poll; 0 until then.
    int16_t getRssi() const { return rssi; }

    /// Keeps the station away from the valid ones among `bssids`; an empty set lifts the ban.
    bool blacklistBSSIDs(const BssidSetType& bssids);
    /// Adds the valid entries of `in` to `out`, and answers whether `out` holds any.
    static bool getValidBSSIDs(const BssidSetType& in, BssidSetType& out);
    static bool isBSSIDValid(const std::string& bssid);
    static std::string createCmdDisallowedAps(const BssidSetType& bssids);

    /// Scans are not filtered: these only log.
    static bool setBssidFileterForScan(const std::string& filter);
    static bool setFrequencyFilterForScan(const std::string& filter);

    // Events. The four switches answer whether they changed anything.

    /// While on, a link that the supplicant reports lost is reported to the resource manager.
    bool startMonitorBssidChange();
    bool stopMonitorBssidChange();
    /// While on, a finished channel switch is reported to the channel-switch callback.
    bool startMonitorChanSwitchChange();
    bool stopMonitorChanSwitchChange();

    /// The daemon has accepted a channel switch to `freqMHz`. The monitor goes on when the end
    /// can be heard; otherwise the connection is closed, as nothing would be waited for on it.
    /// The end is waited for a bounded time only: a daemon may give the switch up without a word,
    /// or its event may be lost. After that the switch is forgotten and the connection closed.
    void beginChanSwitch(supplicantType_t type, int freqMHz);
    /// Its switch is over: the monitor goes off, unless another daemon's is outstanding.
    void endChanSwitch(supplicantType_t type);
    /// The target of the accepted switch whose end is still awaited on the daemon's connection.
    /// A daemon takes one switch at a time. An end that names another frequency belongs to an
    /// earlier switch and leaves this one pending.
    std::optional<int> getPendingChanSwitch(supplicantType_t type) const;
    /// The target of the latest switch that the daemon accepted, over or not.
    std::optional<int> getLastChanSwitch(supplicantType_t type) const;

    /// The first function and the first data that are not null stay for good. `first` points at
    /// the scan results as a std::string, or at the supplicantType_t whose switch has finished.
    void registerForScanReadyCb(EventCallback cb, void* data);
    void registerForChanSwitchCb(EventCallback cb, void* data);

    /// The read callback of every monitor connection.
    static void monitorEventsCb(int fd, void* self);
    /// A read callback that only looks for the station's disconnect, monitored or not.
    static void monitorBssidCb(int fd, void* self);
    static void SrmEventHandler(SrmEvent event, const void* payload, void* self);

private:
    /// Enough for the lines of a status or a short list of scan results; longer replies are cut.
    static constexpr size_t kLongReplyCapacity = 2047;

    struct ConnectionCloser {
        void operator()(wpa_ctrl* connection) const;
    };
    using Connection = std::unique_ptr<wpa_ctrl, ConnectionCloser>;

    struct CallbackSlot {
        void* data = nullptr;
        EventCallback function = nullptr;
    };

    /// A switch whose end is awaited, until its deadline. Kept here and not with whoever asked,
    /// who may be gone before the switch ends.
    struct PendingSwitch {
        VekSupplicantWrapper* owner = nullptr;
        supplicantType_t type = SUPPLICANT_WLAN;
        std::optional<int> target;
        /// A timer descriptor on the loop, readable once the end is overdue.
        UniqueFd deadline;
    };

    static bool isValid(supplicantType_t type) { return type < SUPPLICANT_TYPE_COUNT; }
    Connection& commandConnection(supplicantType_t type);
    static Connection& monitorConnection(supplicantType_t type);
    static std::optional<supplicantType_t> findMonitor(int fd);

    /// The socket of the P2P or the SAP type.
    static const char* accessPointPath(supplicantType_t type);
    /// Fills `wlanIface`; false when the connected WLAN has no usable interface.
    bool chooseWlanIface();

    bool checkConnected(supplicantType_t type);
    /// The daemon's reply, cut to `capacity`.
    std::optional<std::string> ask(const std::string& cmd, size_t capacity,
                                   supplicantType_t type = SUPPLICANT_WLAN);
    bool storeRssi(std::string_view reply);
    /// The MHz of a field "freq=<MHz>"; none for any other text, and for 0 as a daemon without a
    /// channel gives it.
    static std::optional<int> frequencyOf(std::string_view field);
    /// The frequency of the status's first "freq=" line. A reply that `filled` its buffer may have
    /// been cut, and its last line then names nothing unless a newline shows that it is whole.
    static std::optional<int> frequencyInStatus(std::string_view status, bool filled);
    /// The frequency of the event's first "freq=" field, which a switch's end gives.
    static std::optional<int> frequencyInEvent(std::string_view event);

    /// The pending switch, if any, is no longer waited for.
    void forgetChanSwitch(supplicantType_t type);
    static void chanSwitchOverdueCb(int fd, void* pending);
    /// Stops waiting for the pending switch, unless the event names another frequency than its
    /// target.
    void hearChanSwitchEnd(std::string_view event, supplicantType_t source);

    void handleScanResults();
    void handleChanSwitchEvent(const std::string& event, supplicantType_t source) const;

    int16_t rssi = 0;
    VekCom& mCom;
    VekSrm& mSrm;
    bool mMonitorsBssid = false;
    bool mMonitorsChanSwitch = false;
    std::bitset<SUPPLICANT_TYPE_COUNT> isMonitorStarted;
    std::array<PendingSwitch, SUPPLICANT_TYPE_COUNT> mPendingSwitches;
    std::array<std::optional<int>, SUPPLICANT_TYPE_COUNT> mLastSwitches;
    CallbackSlot mScanReady;
    CallbackSlot mChanSwitch;
    Connection wpa_wlan_ctrl_send_hdlr;
    Connection wpa_p2p_ctrl_send_hdlr;
    Connection wpa_sap_ctrl_send_hdlr;
    char wlanIface[kIfaceSize] = {};

    static Connection wpa_wlan_ctrl_listen_hdlr;
    static Connection wpa_p2p_ctrl_listen_hdlr;
    static Connection wpa_sap_ctrl_listen_hdlr;
    static const char* hostapdCtrlPath;
};
