#pragma once

#include "sim/device/TempFolder.h"
#include "wpa/StandIn.h"

namespace sim {

/// The temporary folder that holds the device's control sockets while it lives. One at a time.
class WpaRoot {
public:
    WpaRoot() { standin::setWpaRoot(mFolder.path()); }
    ~WpaRoot() { standin::setWpaRoot(""); }

    const std::filesystem::path& path() const { return mFolder.path(); }
    std::filesystem::path supplicantFolder() const {
        return path() / "data/vendor/wifi/wpa/sockets";
    }
    std::filesystem::path hostapdFolder() const { return path() / "data/vendor/wifi/hostapd/ctrl"; }

private:
    const TempFolder mFolder;
};

}  // namespace sim
