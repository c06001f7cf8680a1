// The modem's dynamic choice of the data subscription.
#include "modem/VekUmoDsd.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

}  // namespace

bool VekUmoDsd::configDynamicDDSSwitch(bool enable) {
    if (!isServiceUp()) {
        return false;
    }
    const dsd_config_dynamic_dds_switch_req_msg_v01 req = {.enable = enable};
    const UmoOutcome outcome = mClient.send(DSD_CONFIG_DYNAMIC_DDS_SWITCH_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of dsd config dynamic dds switch(enable = %d) failed retVal %d", enable,
                 outcome.retVal);
        outcome.logModemError(kLogModule);
        return false;
    }
    VEK_LOGD("Sent dsd config dynamic dds switch(enable = %d)successfully", enable);
    return true;
}

bool VekUmoDsd::registerCurrentDDSIndication(bool wanted) {
    if (!isServiceUp()) {
        return false;
    }
    dsd_indication_register_req_msg_v01 req{};
    req.current_dds = {.valid = kUmoTrue, .on = wanted};
    const UmoOutcome outcome = mClient.send(DSD_INDICATION_REGISTER_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Sending of dsd register current DDS indication(register = %d) failed retVal %d",
                 wanted, outcome.retVal);
        outcome.logModemError(kLogModule);
        return false;
    }
    VEK_LOGD("Sent dsd register current DDS indication(register = %d) successfully", wanted);
    return true;
}

void VekUmoDsd::handleCurrentDDSInd(const VekUmoDsdIndInfo_s& info) {
    dsd_current_dds_ind_msg_v01 ind{};
    if (const int retVal = info.decode(ind); retVal != UMO_NO_ERR) {
        VEK_LOGE("Error: Unable to decode current dds indication: retVal: %d", retVal);
        return;
    }
    mCurrentDDSListener.notify(static_cast<SubscriptionType>(ind.subscription));
}

void VekUmoDsd::registerCurrentDDSListener(CurrentDDSListener listener) {
    mCurrentDDSListener.set(std::move(listener));
}

void VekUmoDsd::releaseCurrentDDSListener(const CurrentDDSListener& listener) {
    if (!mCurrentDDSListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent current dds listener");
    }
}
