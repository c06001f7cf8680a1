#pragma once

#include "runtime/UniqueFd.h"
#include "wlan/VekDriverInterface.h"

/// The back end for drivers that take private wireless-extension ioctls. Main thread only.
class VekDriverInterface::IoctlInterface {
public:
    explicit IoctlInterface(bool verbose);

    VekRetType initialize();
    void deInitialize();

    /// Succeeds with `rssi` untouched when the reply holds no value.
    VekRetType readRSSI(int& rssi, const char* iface);

    /// The driver is not told the size of `buf`: it and the caller must agree on that.
    VekRetType readMacStats(void* buf, const char* iface);

private:
    UniqueFd ioctl_sock;
    const bool mVerbose;
};
