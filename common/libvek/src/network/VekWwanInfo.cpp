#include "network/VekWwanInfo.h"

#include <algorithm>

#include "network/RecordTexts.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

}  // namespace

VekWwanInfo::VekWwanInfo()
    : mHistory({.type = kNoValue, .state = kNoState, .rssi = kNoValue, .roaming = kNoValue}) {}

int VekWwanInfo::putResourceToTable(const void* record) {
    if (record == nullptr) {
        VEK_LOGE("Wwan:putResourceToTable: NULL resource");
        return VEK_RET_ERROR;
    }
    const _Wwan wwan = toWwanRecord(*static_cast<const _WwanInfo*>(record));
    const int slot = mHistory.put(wwan);
    VEK_LOGD("Wwan:putResourceToTable: status=%d rssi=%d iface=%s slot=%d index=%d", wwan.state,
             wwan.rssi, wwan.iface, wwan.slot, slot);
    return VEK_RET_OK;
}

int VekWwanInfo::getListResourceFromTable(int n, void* out) {
    if (n > kCapacity) {
        VEK_LOGE("VekWwanInfo-getListResource: exceed max size, numItem=%d", n);
        return VEK_RET_ERROR;
    }
    if (out == nullptr) {
        VEK_LOGE("VekWwanInfo-getListResource: Resource Memory Allocation Problem");
        return VEK_RET_ERROR;
    }
    for (int age = 0; age < n; ++age) {
        const _Wwan& wwan = mHistory.recordOf(age);
        static_cast<_Wwan*>(out)[age] = wwan;
        VEK_LOGD(
            "VekWwanInfo-getListResource: status=%d iface =%s ifaceV6 =%s net_handle=%llu, "
            "slot=%d, index=%d",
            wwan.state, wwan.iface, wwan.ifaceV6, static_cast<unsigned long long>(wwan.netHdl),
            wwan.slot, mHistory.slotOf(age));
    }
    return std::max(n, 0);
}

int VekWwanInfo::dump_resource_table() {
    VEK_LOGD("Dump Wwan Resource Table");
    _Wwan records[kCapacity];
    getListResourceFromTable(kCapacity, records);
    for (const _Wwan& wwan : records) {
        VEK_LOGD(
            " Wwan type=%d, status=%d, rssi=%d, roaming=%d, ipAddr=%s, ipAddrV6=%s, timeStamp=%s, "
            "mccMnc=%s, net_handle=%llu, slot=%d",
            wwan.type, wwan.state, wwan.rssi, wwan.roaming, wwan.ipAddr, wwan.ipAddrV6,
            wwan.timeStamp, wwan.mccMnc, static_cast<unsigned long long>(wwan.netHdl), wwan.slot);
    }
    return VEK_RET_OK;
}
