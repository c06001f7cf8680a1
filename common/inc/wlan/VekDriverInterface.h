#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/VekTypes.h"
#include "wlan/Call.h"

class VekCom;

/// Receives the link statistics, which live only for the call. It must not destroy the interface.
using handleCQEStatsCb_t = void (*)(void* payload, void* data);

/// The one way to ask the WLAN driver for something. The chipset family decides whether that goes
/// over nl80211 or through private ioctls; an unknown family has no back end. Main thread only.
class VekDriverInterface {
public:
    class NetlinkInterface;
    class IoctlInterface;

    static constexpr char IOCTL_RSSI_CMD[] = "RSSI";
    static constexpr char IOCTL_RSSI_CMD_REPLY_RSSI_VALUE_PREFIX[] = "rssi";

    /// Opens nothing yet.
    VekDriverInterface(chipsetType_t type, VekCom& com, bool verbose);
    ~VekDriverInterface();

    /// Starts the back end for `type`, and fails when the object was built for the other one.
    /// `cb` may be null.
    VekRetType initialize(handleCQEStatsCb_t cb, void* data, chipsetType_t type);
    /// Closes the ioctl socket. The nl80211 back end runs until the object is destroyed.
    void deInitialize();

    /// Succeeds with `rssi` untouched when the chipset or its reply has no value to give.
    VekRetType readRSSI(int& rssi, const char* iface);

    /// The ioctl back end fills `buf` at once, with as much as its driver likes. The nl80211 back
    /// end sends `buf`, and as many bytes come back later through the callback.
    VekRetType readMacStats(void* buf, size_t len, const char* iface);
    /// Accepts statistics of `len` bytes for `iface` without asking for them.
    VekRetType setCqeData(void* buf, size_t len, const char* iface);

    /// Starts or stops the priority treatment of one type of call, without waiting for the driver.
    VekRetType setTOS(CallType type, bool start, const char* iface);

    /// Appends the frequencies, in MHz, of the band's channels that have no restriction at all.
    /// Gives up on a silent driver after a second.
    VekRetType getAvailableChannels(const char* iface, VekFreqBand band, std::vector<int>& freqs);

private:
    std::unique_ptr<NetlinkInterface> nlIface;
    std::unique_ptr<IoctlInterface> mIoctlIface;
    const chipsetType_t chipsetType;
    const bool mVerbose;
};
