#include "wlan/VekDriverInterface.h"

#include "runtime/Text.h"
#include "runtime/VekMsg.h"
#include "wlan/IoctlInterface.h"
#include "wlan/NetlinkInterface.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

bool speaksNl80211(chipsetType_t type) {
    return type == WLAN_CHIPSET_DASK || type == WLAN_CHIPSET_ORUN;
}

}  // namespace

VekDriverInterface::VekDriverInterface(chipsetType_t type, VekCom& com, bool verbose)
    : chipsetType(type), mVerbose(verbose) {
    VEK_LOGV("%s:%d, chipsetType =%d", __func__, __LINE__, type);
    if (speaksNl80211(type)) {
        nlIface = std::make_unique<NetlinkInterface>(com, verbose);
        VEK_LOGD("%s:%d, nlIface =%p", __func__, __LINE__, static_cast<void*>(nlIface.get()));
    } else if (type == WLAN_CHIPSET_VELM) {
        mIoctlIface = std::make_unique<IoctlInterface>(verbose);
    }
}

VekDriverInterface::~VekDriverInterface() = default;

VekRetType VekDriverInterface::initialize(handleCQEStatsCb_t cb, void* data, chipsetType_t type) {
    if (speaksNl80211(type)) {
        if (nlIface == nullptr) {
            VEK_LOGE("%s:%d, Error Initializing Netlink Interface", __func__, __LINE__);
            return VEK_RET_ERROR;
        }
        return nlIface->initialize(cb, data);
    }
    if (type == WLAN_CHIPSET_VELM) {
        if (mIoctlIface == nullptr) {
            VEK_LOGE("%s:%d, Error Initializing Ioctl Interface", __func__, __LINE__);
            return VEK_RET_ERROR;
        }
        return mIoctlIface->initialize();
    }
    return VEK_RET_OK;
}

void VekDriverInterface::deInitialize() {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    if (mIoctlIface != nullptr) {
        mIoctlIface->deInitialize();
    }
}

VekRetType VekDriverInterface::readRSSI(int& rssi, const char* iface) {
    return mIoctlIface != nullptr ? mIoctlIface->readRSSI(rssi, iface) : VEK_RET_OK;
}

VekRetType VekDriverInterface::readMacStats(void* buf, size_t len, const char* iface) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    if (mIoctlIface != nullptr) {
        return mIoctlIface->readMacStats(buf, iface);
    }
    return nlIface != nullptr ? nlIface->readMacStats(buf, len, iface) : VEK_RET_ERROR;
}

VekRetType VekDriverInterface::setCqeData(void* buf, size_t len, const char* iface) {
    return nlIface != nullptr ? nlIface->setCqeData(buf, len, iface) : VEK_RET_ERROR;
}

VekRetType VekDriverInterface::setTOS(CallType type, bool start, const char* iface) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    VEK_LOGV("VekDriverInterface::SetTOS nlIface[%p]", static_cast<void*>(nlIface.get()));
    VEK_LOGV("VekDriverInterface::SetTOS WifiIface[%s]", orNull(iface));
    return nlIface != nullptr ? nlIface->setTOS(type, start, iface) : VEK_RET_OK;
}

VekRetType VekDriverInterface::getAvailableChannels(const char* iface, VekFreqBand band,
                                                    std::vector<int>& freqs) {
    if (mVerbose) {
        VEK_LOGD("%s:%d", __func__, __LINE__);
    }
    if (chipsetType == WLAN_CHIPSET_VELM) {
        VEK_LOGE("%s:%d, WiFi Vacate feataure is not supported for WLAN_CHIPSET_VELM", __func__,
                 __LINE__);
        return VEK_RET_ERROR;
    }
    return nlIface != nullptr ? nlIface->getAvailableChannels(iface, band, freqs) : VEK_RET_ERROR;
}
