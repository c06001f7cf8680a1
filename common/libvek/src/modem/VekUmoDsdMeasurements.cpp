// What passes between the modem and the measurement library: measurements and quality profiles.
#include "modem/IlxInterface.h"
#include "modem/UmoBounds.h"
#include "modem/VekUmoDsd.h"
#include "runtime/NameTable.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr NamedValue<dsd_wqe_quality_enum_v01> kQualityNames[] = {
    {DSD_QUALITY_MET, "QUALITY_MET"},
    {DSD_QUALITY_NOT_MET, "QUALITY_NOT_MET"},
};

constexpr NamedValue<dsd_wqe_cause_enum_v01> kCauseNames[] = {
    {DSD_CAUSE_CQ_FAIL_RSSI, "CQ_FAIL_RSSI"},
    {DSD_CAUSE_CQ_FAIL_MAC, "CQ_FAIL_MAC"},
    {DSD_CAUSE_CQ_FAIL_INCONCLUSIVE, "CQ_FAIL_INCONCLUSIVE"},
    {DSD_CAUSE_BQ_FAIL, "BQ_FAIL"},
    {DSD_CAUSE_INTERNET_CONNECTIVITY_FAIL, "INTERNET_CONNECTIVITY_FAIL"},
};

void dumpBssid(int index, const dsd_bssid_meas_type_v01& entry) {
    const auto& bssid = entry.bssid;
    VEK_LOGD("bssid[%d] %x:%x:%x:%x:%x:%x", index, bssid[0], bssid[1], bssid[2], bssid[3], bssid[4],
             bssid[5]);
    VEK_LOGD("RSSI       : %d", entry.rssi);
    VEK_LOGD("Channel    : %d", entry.channel);
    VEK_LOGD("Channel Valid Param   : %d", entry.channel_utilization_valid);
    VEK_LOGD("Channel Utilization   : %d", entry.channel_utilization);
}

}  // namespace

void VekUmoDsd::handleStartWifiMeasInd(const VekUmoDsdIndInfo_s& info) {
    dsd_start_wifi_meas_ind_msg_v01 ind{};
    if (const int retVal = info.decode(ind); retVal != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode start measurement indication: retVal: %d", retVal);
        return;
    }
    if (mIlx == nullptr) {
        return;
    }
    VEK_LOGD("measid in ACK for startMeasurement Indication :%d", toInt(ind.meas_id));
    dsd_wifi_meas_status_req_msg_v01 ack = {.meas_id = ind.meas_id, .status = DSD_MEAS_PARAMS_OK};
    if (mIlx->startMeasurement(this, ind)) {
        VEK_LOGD("The config params are OK!");
    } else {
        VEK_LOGE("Error in config params!");
        ack.status = DSD_MEAS_PARAMS_BAD;
    }
    const UmoOutcome outcome = mClient.send(DSD_START_WIFI_MEAS_ACK_REQ, ack);
    if (!outcome.done()) {
        VEK_LOGE("The ack to start measurement failed retVal %d", outcome.retVal);
        return;
    }
    VEK_LOGD("Sent the ACK for startMeasurement Indication");
}

void VekUmoDsd::handleStopWifiMeasInd(const VekUmoDsdIndInfo_s& info) {
    dsd_stop_wifi_meas_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the Wifi stop measurementindication message");
    } else if (mIlx != nullptr) {
        mIlx->stopMeasurement(this, ind);
    }
}

void VekUmoDsd::handleWqeProfileInitInd(const VekUmoDsdIndInfo_s& info) {
    dsd_wqe_profile_init_ind_msg_v01 ind{};
    if (const int retVal = info.decode(ind); retVal != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode wqe profile init indication: retVal: %d", retVal);
    } else if (mIlx != nullptr) {
        mIlx->initWqeProfile(this, ind);
    }
}

void VekUmoDsd::handleSetWqeProfileInd(const VekUmoDsdIndInfo_s& info) {
    dsd_set_wqe_profile_ind_msg_v01 ind{};
    if (const int retVal = info.decode(ind); retVal != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode wqe profile indication: retVal: %d", retVal);
    } else if (mIlx != nullptr) {
        mIlx->setWqeProfile(this, ind);
    }
}

void VekUmoDsd::createDefaultProfile() {
    if (mIlx != nullptr) {
        mIlx->createDefaultProfile(this);
    }
}

void VekUmoDsd::sendWqeProfileStatus(const dsd_set_wqe_profile_quality_status_req_msg_v01& req) {
    VEK_LOGD("WQE Profile: %d", toInt(req.profile));
    VEK_LOGD("Quality Status: %s", getQualityStr(req.quality));
    VEK_LOGD("Quality Reason: %s", getReasonStr(req.cause));
    const UmoOutcome outcome = mClient.send(DSD_SET_WQE_PROFILE_QUALITY_STATUS_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of WQE Quality status failed. Retval %d", outcome.retVal);
        return;
    }
    VEK_LOGD("Sent WQE Quality status successfully");
}

void VekUmoDsd::sendWifiMeasurementReport(const dsd_wifi_meas_report_req_msg_v01& report) {
    dumpReport(report);
    const UmoOutcome outcome = mClient.send(DSD_WIFI_MEAS_REPORT_REQ, report);
    if (!outcome.done()) {
        VEK_LOGE("Sending of report failed. RetVal: %d", outcome.retVal);
        return;
    }
    VEK_LOGD("Sent report successfully");
}

void VekUmoDsd::stopWifiMeasurement(uint32_t measurementId) {
    VEK_LOGD("Stop measurement for ID: %u", measurementId);
    const dsd_wifi_meas_status_req_msg_v01 req = {.meas_id = measurementId,
                                                  .status = DSD_MEAS_STOPPED};
    if (!mClient.send(DSD_STOP_WIFI_MEAS_REQ, req).done()) {
        VEK_LOGE("Sending of stop indication failed");
        return;
    }
    VEK_LOGD("Sent Stop indication successfully");
}

void VekUmoDsd::dumpReport(const dsd_wifi_meas_report_req_msg_v01& report) {
    const std::span<const char> ssid = entriesOf(report.ssid, report.ssid_len);
    VEK_LOGD("UMO Wifi Measurement Report Dump");
    VEK_LOGD("MeasId         : %u", report.meas_id);
    VEK_LOGD("Trans Id       : %u", report.transaction_id);
    VEK_LOGD("IsLastReport   : %s", report.is_last_report != 0 ? "Yes" : "No");
    VEK_LOGD("SSID           : %s", std::string(ssid.begin(), ssid.end()).c_str());
    VEK_LOGD("SSID Len       : %d", toInt(report.ssid_len));
    VEK_LOGD("Report Type    : %d", toInt(report.report_type));
    VEK_LOGD("is_last_tran   : %d", report.is_last_transaction);
    VEK_LOGD("bssid length   : %d", toInt(report.bssids_len));
    int index = 0;
    for (const dsd_bssid_meas_type_v01& entry : entriesOf(report.bssids, report.bssids_len)) {
        dumpBssid(index++, entry);
    }
}

const char* VekUmoDsd::getQualityStr(dsd_wqe_quality_enum_v01 quality) {
    return nameOf(quality, kQualityNames, "unknown");
}

const char* VekUmoDsd::getReasonStr(dsd_wqe_cause_enum_v01 cause) {
    return nameOf(cause, kCauseNames, "unnknown");
}
