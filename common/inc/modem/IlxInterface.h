#pragma once

#include "umo/DsdWlanRecords.h"

class VekCom;
class VekSupplicantWrapper;
class VekTimer;
class VekUmoDsd;

/// The measurement library, which measures and judges the WLAN for the modem. Its `init` function
/// hands out this object and keeps owning it. It is called on the main thread, and answers there
/// through the DSD client that it is given.
///
/// The library is built apart from this one, so the order of the operations never changes.
class IlxInterface {
public:
    virtual ~IlxInterface() = default;

    /// Answers whether the parameters of the measurement are acceptable.
    virtual bool startMeasurement(VekUmoDsd* dsd, const dsd_start_wifi_meas_ind_msg_v01& ind) = 0;
    virtual void initWqeProfile(VekUmoDsd* dsd, const dsd_wqe_profile_init_ind_msg_v01& ind) = 0;
    virtual void setWqeProfile(VekUmoDsd* dsd, const dsd_set_wqe_profile_ind_msg_v01& ind) = 0;
    virtual void stopMeasurement(VekUmoDsd* dsd, const dsd_stop_wifi_meas_ind_msg_v01& ind) = 0;

    /// Once, before the main loop starts.
    virtual void attach(VekCom* com, VekTimer* timer, VekSupplicantWrapper* supplicant) = 0;

    virtual void createDefaultProfile(VekUmoDsd* dsd) = 0;
    virtual void modemDown(VekUmoDsd* dsd) = 0;
};
