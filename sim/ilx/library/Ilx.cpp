// libilx.so: a measurement library that does no more than the daemon needs of one. Like the daemon,
// it exists once and lives until the process ends.
#include <algorithm>

#include "modem/IlxInterface.h"
#include "modem/VekUmo.h"
#include "modem/VekUmoDsd.h"
#include "runtime/Text.h"
#include "sim/ilx/library/LinkWatcher.h"

namespace sim {
namespace {

constexpr int16_t kMeasuredRssi = -52;

void sendQuality(VekUmoDsd& dsd, uint32_t profile, dsd_wqe_cause_enum_v01 cause) {
    dsd_set_wqe_profile_quality_status_req_msg_v01 status{};
    status.profile = profile;
    status.quality_valid = kUmoTrue;
    status.quality = cause == DSD_CAUSE_NONE ? DSD_QUALITY_MET : DSD_QUALITY_NOT_MET;
    status.cause = cause;
    dsd.sendWqeProfileStatus(status);
}

class Ilx final : public IlxInterface {
public:
    WlanLinks& links() { return mLinks; }

    void attach(VekCom* com, VekTimer* timer, VekSupplicantWrapper* /*supplicant*/) override {
        mTimer = timer;
        mLinks.attach(*com, VekUmo::umoSelf->getSrm());
    }

    void createDefaultProfile(VekUmoDsd* dsd) override { mLinks.reportTo(*dsd); }

    /// A measurement is one sample, taken after the interval. A new one replaces the running one.
    bool startMeasurement(VekUmoDsd* dsd, const dsd_start_wifi_meas_ind_msg_v01& ind) override {
        if (ind.sampling_interval_ms == 0) {
            return false;
        }
        cancelMeasurement();
        mMeasurement = {dsd, ind.meas_id,
                        mTimer->addTimedCallback(ind.sampling_interval_ms, onSampleDue, this)};
        return true;
    }

    void stopMeasurement(VekUmoDsd* dsd, const dsd_stop_wifi_meas_ind_msg_v01& ind) override {
        if (mMeasurement && mMeasurement->id == ind.meas_id) {
            cancelMeasurement();
        }
        dsd->stopWifiMeasurement(ind.meas_id);
    }

    /// Nothing can be said of a profile until it is set.
    void initWqeProfile(VekUmoDsd* dsd, const dsd_wqe_profile_init_ind_msg_v01& ind) override {
        sendQuality(*dsd, ind.profile, DSD_CAUSE_CQ_FAIL_INCONCLUSIVE);
    }

    /// A connected station meets every profile.
    void setWqeProfile(VekUmoDsd* dsd, const dsd_set_wqe_profile_ind_msg_v01& ind) override {
        const bool connected = mLinks.stationStatus().connection_status != DSD_WIFI_DISCONNECTED;
        sendQuality(*dsd, ind.profile,
                    connected ? DSD_CAUSE_NONE : DSD_CAUSE_INTERNET_CONNECTIVITY_FAIL);
    }

    void modemDown(VekUmoDsd* /*dsd*/) override { cancelMeasurement(); }

private:
    struct Measurement {
        VekUmoDsd* dsd;
        uint32_t id;
        int timerId;
    };

    static int onSampleDue(void* data) {
        auto* self = static_cast<Ilx*>(data);
        if (const auto measurement = std::exchange(self->mMeasurement, std::nullopt)) {
            measurement->dsd->sendWifiMeasurementReport(self->sample(measurement->id));
        }
        return VekTimer::kDone;
    }

    dsd_wifi_meas_report_req_msg_v01 sample(uint32_t measurementId) const {
        dsd_wifi_meas_report_req_msg_v01 report{};
        report.meas_id = measurementId;
        report.is_last_report = kUmoTrue;
        report.is_last_transaction = kUmoTrue;
        const dsd_wlan_available_req_msg_v01 station = mLinks.stationStatus();
        if (station.connection_status != DSD_WIFI_DISCONNECTED) {
            report.ssid_len = textOf(station.ssid).copy(report.ssid, sizeof report.ssid);
            report.bssids_len = 1;
            std::ranges::copy(station.bssid, report.bssids[0].bssid);
            report.bssids[0].rssi = kMeasuredRssi;
        }
        return report;
    }

    void cancelMeasurement() {
        if (const auto measurement = std::exchange(mMeasurement, std::nullopt)) {
            mTimer->removeTimedCallback(measurement->timerId);
        }
    }

    LinkWatcher mLinks;
    VekTimer* mTimer = nullptr;
    std::optional<Measurement> mMeasurement;
};

Ilx& theLibrary() {
    // Never destroyed: by the time statics are, the loop that it is attached to may be gone.
    static Ilx& library = *new Ilx;
    return library;
}

}  // namespace
}  // namespace sim

extern "C" IlxInterface* init() {
    return &sim::theLibrary();
}

extern "C" sim::WlanLinks* ilxWlanLinks() {
    return &sim::theLibrary().links();
}
