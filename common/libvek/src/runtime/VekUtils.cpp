#include "runtime/VekUtils.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "runtime/SystemProperty.h"
#include "runtime/Text.h"
#include "runtime/UniqueFd.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_GENERIC;

constexpr size_t kCommandLineSize = 1024;
constexpr size_t kProcPathSize = 32;

struct ChipsetFamily {
    chipsetType_t type;
    const char* announcement;
};

constexpr ChipsetFamily kVelm = {WLAN_CHIPSET_VELM,
                                 "getWlanChipsetType: Wlan Chipset Type is Velm"};
constexpr ChipsetFamily kDask = {WLAN_CHIPSET_DASK,
                                 "getWlanChipsetType: Wlan Chipset Type is Dask"};
constexpr ChipsetFamily kOrun = {WLAN_CHIPSET_ORUN, "getWlanChipsetType Wlan Chipset Type is Orun"};
constexpr ChipsetFamily kTibbe = {WLAN_CHIPSET_ORUN,
                                  "getWlanChipsetType Wlan Chipset Type is Tibbe"};

struct Board {
    std::string_view platform;
    ChipsetFamily family;
};

/// By the value of "ro.board.platform". These are placeholders; a device port lists its boards.
constexpr Board kBoards[] = {
    {"kestrel", kVelm},
    {"merlin", kDask},
    {"osprey", kOrun},
    {"harrier", kTibbe},
};

chipsetType_t lookUpChipsetType() {
    const std::string platform = readProperty("ro.board.platform", "");
    if (platform.empty()) {
        VEK_RELEASE_LOGD("Error: property_get");
        return WLAN_CHIPSET_UNKNOWN;
    }
    const Board* board = std::ranges::find(kBoards, platform, &Board::platform);
    if (board == std::end(kBoards)) {
        VEK_RELEASE_LOGD("Error: getWlanChipsetType: Board config not mapped");
        return WLAN_CHIPSET_UNKNOWN;
    }
    VEK_RELEASE_LOGD("%s", board->family.announcement);
    return board->family.type;
}

template <typename Number>
Number readUnaligned(const void* bytes) {
    Number number = 0;
    if (bytes == nullptr) {
        VEK_LOGD("Invalid input passed NULL");
    } else {
        memcpy(&number, bytes, sizeof number);
    }
    return number;
}

}  // namespace

std::atomic<chipsetType_t> VekUtils::chipsetType = WLAN_CHIPSET_UNKNOWN;

chipsetType_t VekUtils::getWlanChipsetType() {
    if (chipsetType == WLAN_CHIPSET_UNKNOWN) {
        chipsetType = lookUpChipsetType();
    }
    return chipsetType;
}

bool VekUtils::GetAppName(int pid, std::string& name) {
    VEK_LOGV("%s:%d", __func__, __LINE__);
    char path[kProcPathSize];
    snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    const UniqueFd file(open(path, O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        VEK_LOGE("Unable to open %s to get command name: %s", path, strerror(errno));
        return false;
    }

    char commandLine[kCommandLineSize] = {};
    const ssize_t length = read(file.get(), commandLine, sizeof commandLine);
    if (length <= 0) {
        VEK_LOGE("Unable to read command name from %s: %s", path, strerror(errno));
        return false;
    }
    if (length == std::ssize(commandLine)) {
        VEK_LOGE("Appname is truncated");
        return false;
    }
    name = textOf(commandLine);
    VEK_LOGD("Found appname = %s", name.c_str());
    return true;
}

std::string VekUtils::getWifiIfaceDefName() {
    return readProperty("wifi.interface", "wlan0");
}

uint16_t VekUtils::getUint16(const void* bytes) {
    return readUnaligned<uint16_t>(bytes);
}

uint32_t VekUtils::getUint32(const void* bytes) {
    return readUnaligned<uint32_t>(bytes);
}
