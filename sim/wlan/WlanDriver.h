#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "sim/device/Inbox.h"
#include "sim/wlan/Kernel.h"
#include "sim/wlan/NetlinkReply.h"
#include "sim/wlan/Radio.h"

namespace sim {

struct TosRequest {
    static constexpr int kVideo = 2;
    static constexpr int kVoice = 3;

    /// The access category, when the request has one.
    std::optional<int> category;
    bool start = false;
    std::string iface = "wlan0";

    bool operator==(const TosRequest&) const = default;
};

struct StatisticsRequest {
    std::string iface;
    Bytes payload;

    bool operator==(const StatisticsRequest&) const = default;
};

/// The WLAN driver of the interfaces wlan0, wlan1, softap0 and p2p0, with the kernel's nl80211 in
/// front of it. While one lives, the process talks to it instead of the real kernel; so build it
/// before the daemon starts. Any thread.
class WlanDriver : private Kernel {
public:
    static constexpr int kFamilyId = 32;

    /// How requests are answered. Vendor commands are recorded whatever the mood.
    enum class Mood {
        HELPFUL,
        /// With EOPNOTSUPP. The only fault that the ioctls show too.
        REFUSING,
        SILENT,
        /// Only when the next request comes, just ahead of that one's answer.
        LATE,
        /// Each datagram ends in the middle of a message.
        TRUNCATING,
        /// Each data message ends with an attribute that claims more than there is.
        OVERSIZING,
    };

    struct Setup {
        bool hasNl80211 = true;
        bool hasVendorGroup = true;
        bool hasSplitDumps = true;
        Radio radio = dualBandRadio();
        /// Captured messages, back to back, which answer a dump in place of `radio`.
        Bytes capturedDump = {};
        /// What the two private ioctls write into the caller's buffer.
        std::string rssiReply = "vek rssi -57";
        Bytes macStatistics = {};
    };

    WlanDriver();
    ~WlanDriver() override;

    WlanDriver(const WlanDriver&) = delete;
    WlanDriver& operator=(const WlanDriver&) = delete;

    void setUp(Setup setup);
    void setMood(Mood mood);
    /// The same for the generic-netlink controller, which knows the families and their groups.
    void setControllerMood(Mood mood);

    /// Events for the members of the "vendor" group.
    void sendStatistics(std::string_view iface, const Bytes& payload);
    void sendVendorEvent(uint32_t oui, uint32_t subcommand, const Bytes& vendorData);
    void sendDatagram(const Bytes& datagram);

    unsigned int interfaceIndex(std::string_view name) const override;

    /// A reaction runs inside the sender's system call, so it must not use netlink itself.
    Inbox<TosRequest> tosRequests;
    Inbox<StatisticsRequest> statisticsRequests;

private:
    struct LateAnswer {
        uint32_t port = 0;
        std::vector<Bytes> datagrams;
    };

    std::vector<Bytes> answer(uint32_t port, const Bytes& datagram) override;
    int joinGroup(uint32_t port, uint32_t group) override;
    int privateIoctl(unsigned long number, iwreq& request) override;

    netlink::Reply serve(const netlink::Request& request);
    netlink::Reply serveVendorCommand(const netlink::Request& request);
    std::vector<Bytes> frameAsTold(const netlink::Request& request, netlink::Reply reply);

    /// Guards what follows.
    std::mutex mMutex;
    Setup mSetup;
    Mood mMood = Mood::HELPFUL;
    Mood mControllerMood = Mood::HELPFUL;
    LateAnswer mLateAnswer;
    std::set<uint32_t> mVendorGroup;
};

}  // namespace sim
