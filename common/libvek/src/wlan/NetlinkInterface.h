#pragma once

#include <net/if.h>

#include <chrono>

#include "wlan/HwModes.h"
#include "wlan/NetlinkObjects.h"
#include "wlan/VekDriverInterface.h"

class NetlinkAttributes;

/// The back end for drivers that speak nl80211. Requests go over a command socket; the vendor's
/// events arrive on a second socket, which the loop serves. Main thread only.
class VekDriverInterface::NetlinkInterface {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    NetlinkInterface(VekCom& com, bool verbose);
    ~NetlinkInterface();

    NetlinkInterface(const NetlinkInterface&) = delete;
    NetlinkInterface& operator=(const NetlinkInterface&) = delete;

    /// Once it has succeeded, a further call changes nothing. `cb` must not destroy this object.
    VekRetType initialize(handleCQEStatsCb_t cb, void* data);

    /// Opens the event socket and joins the "vendor" group. Returns 0 or a negative code.
    int addMulticastMembership();

    // Queries, which wait for the answer until their deadline.

    /// The deadline of a query that starts now.
    static Deadline startQuery();

    /// The id of a family's multicast group, or a negative code.
    static int nl_get_multicast_id(nl_sock* sock, const char* family, const char* group);
    /// Returns 0 or a negative code. `features` changes only when the reply has them.
    static int nl_get_80211_protocol_features(nl_sock* sock, uint32_t& features,
                                              Deadline deadline = startQuery());

    VekRetType getAvailableChannels(const char* iface, VekFreqBand band, std::vector<int>& freqs);
    static void getAvailableChannelsPerMode(const hostapd_hw_modes* mode, VekFreqBand band,
                                            std::vector<int>& freqs);

    // Vendor commands, which do not wait.

    VekRetType readMacStats(void* payload, size_t len, const char* iface);
    VekRetType requestVendorEvent(void* payload, size_t len, const char* iface);
    VekRetType setCqeData(void* payload, size_t len, const char* iface);
    VekRetType setTOS(CallType type, bool start, const char* iface);

    // Callbacks of the loop and of libnl.

    static void waitWlanEvents(int fd, void* self);
    static int readVendorEvents(nl_msg* msg, void* self);
    static int no_seq_check(nl_msg* msg, void* arg);

    /// Each of these three ends an exchange by storing its outcome in the int at `result`.
    static int error_handler(sockaddr_nl* sender, nlmsgerr* error, void* result);
    static int finish_handler(nl_msg* msg, void* result);
    static int ack_handler(nl_msg* msg, void* result);

    static int family_handler(nl_msg* msg, void* groupSearch);
    static int protocol_feature_handler(nl_msg* msg, void* features);
    static int phy_info_handler(nl_msg* msg, void* wiphyBands);

private:
    static constexpr char kFamilyName[] = "nl80211";

    /// A socket owns its descriptor, and keeps its own reference to the callback set it was
    /// built on.
    struct NetlinkState {
        NetlinkPtr<nl_sock> commandSocket;
        NetlinkPtr<nl_sock> eventSocket;
        NetlinkPtr<nl_cache> controllerCache;
        NetlinkPtr<genl_family> family;
        int familyId = 0;
        /// Present exactly while the event socket is on the loop.
        NetlinkPtr<nl_cb> eventCallbacks;
    };

    /// What reads the data messages of an answer.
    struct ReplyReader {
        nl_recvmsg_msg_cb_t handler;
        void* arg;
    };

    static bool openCommandSocket(NetlinkState& state);
    static bool findFamily(NetlinkState& state);
    int openEventSocket();
    int joinVendorGroup();
    int watchEventSocket();
    void closeEventSocket();

    /// Sends `request` and reads its answer to the end. Returns 0 or a negative code.
    static int exchange(nl_sock* sock, nl_msg* request, ReplyReader reader, Deadline deadline);
    static int describeFamily(nl_sock* sock, const char* family, ReplyReader reader,
                              Deadline deadline);
    /// Throws away what has arrived for earlier requests, which nobody waits for.
    static void discardAnswers(nl_sock* sock, Deadline deadline);

    bool checkInitialized() const;
    bool readWiphy(const char* iface, WiphyBands& bands);

    NetlinkPtr<nl_msg> makeVendorRequest(uint32_t subcommand) const;
    VekRetType sendWithoutWaiting(nl_msg* request);
    void handleVendorEvent(nl_msg* msg);
    void handleStatistics(const NetlinkAttributes& vendorData, bool damaged);

    handleCQEStatsCb_t mStatsCb = nullptr;
    void* mStatsCbData = nullptr;
    /// The interface of the last vendor command. Statistics are accepted for it alone.
    char wlanIface[IFNAMSIZ] = {};
    VekCom& mCom;
    bool nl80211Initialized = false;
    uint32_t mStatsLength = 0;
    std::unique_ptr<NetlinkState> nlstate;
    const bool mVerbose;
};
