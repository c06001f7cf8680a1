#include "network/VekWlanInfo.h"

#include <algorithm>

#include "network/RecordTexts.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

}  // namespace

VekWlanInfo::VekWlanInfo() : mHistory({.type = kNoValue, .state = kNoState, .rssi = kNoValue}) {}

int VekWlanInfo::putResourceToTable(const void* record) {
    if (record == nullptr) {
        VEK_LOGE("Wlan:putResourceToTable: NULL resource");
        return VEK_RET_ERROR;
    }
    const _Wlan wlan = withTerminatedTexts(*static_cast<const _Wlan*>(record));
    const int slot = mHistory.put(wlan);
    VEK_LOGD("Wlan:putResourceToTable: status=%d rssi=%d bssid=%s iface=%s index=%d", wlan.state,
             wlan.rssi, wlan.bssid, wlan.iface, slot);
    return VEK_RET_OK;
}

int VekWlanInfo::getListResourceFromTable(int n, void* out) {
    if (n > kCapacity) {
        VEK_LOGE("VekWlanInfo-getListResource: exceed max size, numItem=%d", n);
        return VEK_RET_ERROR;
    }
    if (out == nullptr) {
        VEK_LOGE("VekWlanInfo-getListResource: Resource Memory Allocation Problem");
        return VEK_RET_ERROR;
    }
    for (int age = 0; age < n; ++age) {
        static_cast<_Wlan*>(out)[age] = mHistory.recordOf(age);
    }
    return std::max(n, 0);
}

int VekWlanInfo::updateScanList(const void* scanInput) {
    if (scanInput == nullptr) {
        VEK_LOGE("VekWlanInfo-updateWlanScanResults: NULL scan results");
        return VEK_RET_ERROR;
    }
    const auto* scan = static_cast<const VekWlanScanInput*>(scanInput);
    const int numItems = std::min(int32_t{scan->count}, VekWlanScanInput::kMaxEntries);
    VEK_LOGD("VekWlanInfo-updateWlanScanResults, numItems=%d", numItems);
    for (int item = 0; item < numItems; ++item) {
        mScanList.push_back(scan->entries[item].kept);
    }
    while (mScanList.size() > kMaxScanListSize) {
        mScanList.pop_front();
    }
    return VEK_RET_OK;
}

std::list<VekWlanScanListResourceType> VekWlanInfo::getCurrentScanList() const {
    VEK_LOGD("VekWlanInfo-getCurrentScanList, size=%d", toInt(mScanList.size()));
    return mScanList;
}

int VekWlanInfo::dump_resource_table() {
    VEK_LOGD("Dump Wlan Resource Table");
    _Wlan records[kCapacity];
    getListResourceFromTable(kCapacity, records);
    for (const _Wlan& wlan : records) {
        VEK_LOGD(
            " Wlan type=%d, status=%d, rssi=%d, ssid=%s, bssid=%s, ipAddr=%s, ipAddrV6=%s, "
            "net_handle=%llu, timeStamp=%s",
            wlan.type, wlan.state, wlan.rssi, wlan.ssid, wlan.bssid, wlan.ipAddr, wlan.ipAddrV6,
            static_cast<unsigned long long>(wlan.netHdl), wlan.timeStamp);
    }
    return VEK_RET_OK;
}
