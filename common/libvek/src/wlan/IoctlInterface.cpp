#include "wlan/IoctlInterface.h"

#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"

using IoctlInterface = VekDriverInterface::IoctlInterface;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

constexpr int KESK_IOCTL_MAC_STATS_SIGNAL_OFFSET = 21;
constexpr uint16_t kRssiBufferSize = 1024;

/// A null `iface` names no interface, which the kernel then refuses.
iwreq makePrivateRequest(const char* iface, void* buffer, uint16_t length) {
    iwreq request{};
    copyText(request.ifr_name, iface != nullptr ? iface : "");
    request.u.data.pointer = buffer;
    request.u.data.length = length;
    return request;
}

/// Only the last two words count, whatever the driver puts before them.
std::optional<int> parseRssi(const char* reply) {
    const char* blank = strrchr(reply, ' ');
    if (blank == nullptr ||
        !std::string_view(reply, blank)
             .ends_with(VekDriverInterface::IOCTL_RSSI_CMD_REPLY_RSSI_VALUE_PREFIX)) {
        return std::nullopt;
    }
    return atoi(blank);
}

}  // namespace

IoctlInterface::IoctlInterface(bool verbose) : mVerbose(verbose) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
}

VekRetType IoctlInterface::initialize() {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        VEK_LOGE("socket creation failed. ret=%d, errno=%d, errstr=%s", fd, errno, strerror(errno));
        return VEK_RET_ERROR;
    }
    ioctl_sock.reset(fd);
    return VEK_RET_OK;
}

void IoctlInterface::deInitialize() {
    ioctl_sock.reset();
}

VekRetType IoctlInterface::readRSSI(int& rssi, const char* iface) {
    char buffer[kRssiBufferSize];
    copyText(buffer, IOCTL_RSSI_CMD);
    iwreq request = makePrivateRequest(iface, buffer, sizeof buffer);
    const int result = ioctl(ioctl_sock.get(), SIOCSIWPRIV, &request);
    if (result < 0) {
        VEK_LOGE("ioctl[SIOCSIWPRIV creation failed. ret=%d, errno=%d, errstr=%s, ioctl_sock =%d",
                 result, errno, strerror(errno), ioctl_sock.get());
        return VEK_RET_ERROR;
    }
    buffer[std::min<size_t>(request.u.data.length, sizeof buffer - 1)] = '\0';
    if (mVerbose) {
        VEK_LOGD("%s %s len = %d, %d", __func__, buffer, result, request.u.data.length);
    }
    if (const std::optional<int> value = parseRssi(buffer)) {
        rssi = *value;
        if (mVerbose) {
            VEK_LOGD("IOCTL RSSI %d", rssi);
        }
    }
    return VEK_RET_OK;
}

VekRetType IoctlInterface::readMacStats(void* buf, const char* iface) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    iwreq request = makePrivateRequest(iface, buf, 0);
    const int result =
        ioctl(ioctl_sock.get(), SIOCIWFIRSTPRIV + KESK_IOCTL_MAC_STATS_SIGNAL_OFFSET, &request);
    if (result < 0) {
        VEK_LOGE(
            "ioctl[SIOCIWFIRSTPRIV + KESK_IOCTL_MAC_STATS_SIGNAL_OFFSET] creation failed. ret=%d, "
            "errno=%d, errstr=%s",
            result, errno, strerror(errno));
        return VEK_RET_ERROR;
    }
    return VEK_RET_OK;
}
