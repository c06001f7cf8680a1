// What a WWAN report changes, and which events that raises.
#include "network/LinkEvent.h"
#include "network/RecordTexts.h"
#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

constexpr int kDormant = 1;

bool isTransition(const _Wwan& cur, const _Wwan& prev) {
    if (cur.state != kNoState && cur.state != prev.state) {
        return true;
    }
    return !sameText(cur.ipAddr, prev.ipAddr) || !sameText(cur.ipAddrV6, prev.ipAddrV6) ||
           cur.slot != prev.slot;
}

}  // namespace

void VekSrm::handleWwanReport(const _WwanInfo* report) {
    const _Wwan prev = getWwanInfo();
    if (report == nullptr) {
        VEK_LOGE("SRM processCommand: data corrupted");
        return;
    }
    putResourceInfo(VEK_RESOURCE_WWAN, report);
    mReportedSubrat = report->subrat;

    const _Wwan cur = toWwanRecord(*report);
    VEK_LOGD(
        "SRM processCommand - WWAN: type=%d, state=%d, rssi=%d, roaming=%d, ipAddr=%s, iface=%s, "
        "ipAddrV6=%s, ifaceV6=%s, timeStamp=%s, mccMnc=%s, slot=%d",
        cur.type, cur.state, cur.rssi, cur.roaming, cur.ipAddr, cur.iface, cur.ipAddrV6,
        cur.ifaceV6, cur.timeStamp, cur.mccMnc, cur.slot);
    announceWwanOperator(cur, prev);

    if (cur.state != state_connected) {
        updateWwanDormancyStatus(kDormant);
    } else if (namesAnInterface(cur)) {
        VEK_LOGD("Caching connected wwan event");
        putResourceInfo(VEK_RESOURCE_CONNECTED_WWAN, report);
    }

    if (isTransition(cur, prev)) {
        announceWwanTransition(cur, prev);
    }
    announceWwanSignal(cur, prev);
}

void VekSrm::announceWwanOperator(const _Wwan& cur, const _Wwan& prev) {
    if (!sameText(cur.mccMnc, prev.mccMnc)) {
        VEK_LOGD("SRM processCommand - WWAN: MCCMNC got changed = %s", cur.mccMnc);
        const VekSrmSqiChangeEventData change = {.ifacev6 = cur.mccMnc};
        dispatchEvent(SRM_MCC_MNC_CHANGE_EVENT, &change);
    }
}

void VekSrm::announceWwanTransition(const _Wwan& cur, const _Wwan& prev) {
    VEK_LOGD(
        "SRM processCommand: WWAN state changed, newState=%d, oldState=%d, newRssi=%d, oldRssi=%d, "
        "newSlot=%d, oldSlot=%d",
        cur.state, prev.state, cur.rssi, prev.rssi, cur.slot, prev.slot);
    const VekSrmWwanStateEventData slotState = {cur.state, cur.slot};
    dispatchEvent(SRM_WWAN_SLOT_STATE_EVENT, &slotState);

    // A report of a lost network names no interface, but subscribers need to know which one went.
    const _Wwan named = namesAnInterface(cur) ? cur : getWwanInfo(VEK_RESOURCE_CONNECTED_WWAN);
    VekSrmNetStatusEventData status = {.state = cur.state, .iface = unlessEmpty(named.iface)};
    if (status.iface == nullptr) {
        status.ifaceV6 = unlessEmpty(named.ifaceV6);
    }
    dispatchEvent(SRM_WWAN_STATE_CHANGE_EVENT, &status);
    announceWwanLink(cur);
}

void VekSrm::announceWwanSignal(const _Wwan& cur, const _Wwan& prev) {
    if (cur.rssi == kNoValue || cur.rssi == prev.rssi) {
        return;
    }
    VEK_LOGD(
        "SRM processCommand: WWAN SQI changed, newState=%d, oldState=%d, newRssi=%d, oldRssi=%d",
        cur.state, prev.state, cur.rssi, prev.rssi);
    if (cur.state != kNoState && cur.state == prev.state) {
        announceWwanLink(cur);
    }
}

void VekSrm::announceWwanLink(const _Wwan& wwan) {
    const VekSrmSqiChangeEventData link = linkEventOf(rat_wwan, wwan, kZeroBssid);
    dispatchEvent(SRM_SQI_CHANGE_EVENT, &link);
}

int VekSrm::updateWwanDormancyStatus(int status) {
    VEK_LOGD("updateWwanDormancyStatus called with status: %d", status);
    if (status != toInt(isWwanDormant)) {
        isWwanDormant = status != 0;
        const VekSrmDormancyEventData dormancy = {rat_wwan, isWwanDormant};
        dispatchEvent(SRM_WWAN_DORMANCY_EVENT, &dormancy);
    }
    VEK_LOGD("SRM updateWwanDormancyStatus:             %s", boolText(isWwanDormant));
    return VEK_RET_OK;
}

void VekSrm::updateSubrat(vek_rat_subtype subrat) {
    const bool isCellular =
        isBetween(subrat, subtype_gprs, subtype_gsm) || subrat == subtype_lte_ca;
    if (subrat == _wwansubrat || !isCellular) {
        return;
    }
    VEK_LOGD("prev subrat is %d, new subrat is %d", _wwansubrat, subrat);
    _wwansubrat = subrat;
    VEK_LOGD("SRM processCommand - VEK_NOTIFY_WWAN_SUBTYPE : (%d)", subrat);
    dispatchEvent(SRM_WWAN_SUBTYPE_EVENT, &subrat);
}
