// The way of a DSD indication from the library's thread to its handler on the main loop.
#include <cstring>

#include "modem/VekUmoDsd.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr char kWakeLockName[] = "vek_dsd_ind_handler_wl";

constexpr QuietWakeLock::Options kWakeLockOptions = {
    .name = kWakeLockName,
    .logModule = kLogModule,
    .acquireOperation = "acquireDsdWakelock",
    .logReleaseFailure =
        [](const char* name) {
            VEK_LOGE("%s: release wakelock %s failed. ", "releaseDsdWakelock", name);
        },
};

bool isOurWakeLock(const char* name) {
    return name != nullptr && strcmp(name, kWakeLockName) == 0;
}

/// Why `self` must not act on `info`, or null.
const char* findFault(const VekUmoDsd* self, const VekUmoDsdIndInfo_s* info) {
    if (info == nullptr) {
        return "handleDsdInd: arg is null";
    }
    if (info->owner == nullptr) {
        return "Callback data is NULL";
    }
    if (info->owner != self) {
        return "umoPtr mismtach";
    }
    return info->buffer.empty() ? "Ind buf is NULL" : nullptr;
}

}  // namespace

std::shared_ptr<QuietWakeLock> VekUmoDsd::shareWakeLock(VekTimer& timer) {
    static std::weak_ptr<QuietWakeLock> shared;
    std::shared_ptr<QuietWakeLock> wakeLock = shared.lock();
    if (wakeLock == nullptr) {
        wakeLock = std::make_shared<QuietWakeLock>(timer, kWakeLockOptions);
        shared = wakeLock;
    }
    return wakeLock;
}

bool VekUmoDsd::acquireDsdWakelock(const char* name) {
    if (!isOurWakeLock(name)) {
        VEK_LOGW("attempt to acquire UNKNOWN Wakelock");
        return false;
    }
    return mWakeLock->acquire();
}

bool VekUmoDsd::releaseDsdWakelock(const char* name) {
    if (!isOurWakeLock(name)) {
        VEK_LOGW("attempt to release UNKNOWN Wakelock");
        return false;
    }
    return mWakeLock->release();
}

void VekUmoDsd::umoDsdIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                            uint32_t length, void* cookie) {
    VEK_LOGV("umoDsdIndCb: message 0x%x", messageId);
    if (length == 0 || buffer == nullptr || cookie == nullptr) {
        VEK_LOGE("The ind_cb_data/ind_buf is null or ind_buf_len is %d", toInt(length));
        return;
    }
    auto* self = static_cast<VekUmoDsd*>(cookie);
    VEK_LOGD("Ind for subs %d", toInt(self->mSubscription));
    postAwake(self->mIndications, *self->mWakeLock,
              VekUmoDsdIndInfo_s::copyOf(client, messageId, buffer, length, self));
}

void VekUmoDsd::handleAllDsdInds(int fd, void* data) {
    LoopSignal::acknowledge(fd, kLogModule);
    auto* self = static_cast<VekUmoDsd*>(data);
    if (self == nullptr) {
        VEK_LOGE("VekUmoDsd NULL in handleAllDsdInds");
        return;
    }
    while (const std::optional<VekUmoDsdIndInfo_s> info = self->mIndications.take()) {
        self->mWakeLock->startTimer();
        handleDsdInd(self, &*info);
    }
}

void VekUmoDsd::handleDsdInd(VekUmoDsd* self, const VekUmoDsdIndInfo_s* info) {
    if (const char* fault = findFault(self, info)) {
        VEK_LOGE("%s", fault);
    } else if (info->client != self->mClient.get()) {
        // It was queued before a modem restart, and the modem has forgotten what it asked for.
        VEK_LOGE("Invalid user handle");
    } else {
        self->dispatch(*info);
    }
}

void VekUmoDsd::dispatch(const VekUmoDsdIndInfo_s& info) {
    switch (info.messageId) {
        case DSD_START_WIFI_MEAS_IND:
            return handleStartWifiMeasInd(info);
        case DSD_STOP_WIFI_MEAS_IND:
            return handleStopWifiMeasInd(info);
        case DSD_SET_WQE_PROFILE_IND:
            return handleSetWqeProfileInd(info);
        case DSD_NAT_KEEP_ALIVE_INFO_IND:
            return handleNatKeepAliveInd(info);
        case DSD_WQE_PROFILE_INIT_IND:
            return handleWqeProfileInitInd(info);
        case DSD_CURRENT_DDS_IND:
            return handleCurrentDDSInd(info);
        case DSD_WIFI_BAND_VACATE_IND:
            return handleWiFiBandVacateInd(info);
        case DSD_REFRESH_COUNTRY_CODE_IND:
            return handleRefreshCountryCodeInd();
        case DSD_CONFIG_APP_PREFERENCES_RESULT_IND:
            return handleConfigAppPrefInd(info);
        case DSD_REMOVE_APP_PREFERENCES_RESULT_IND:
            return handleRemoveAppPrefInd(info);
        case DSD_APP_LIST_IND:
            return handleGetAppListInd(info);
        default:
            VEK_LOGV("Unknown message ID %u received", info.messageId);
    }
}
