/*
 * Each of the two services answers a single capability request with its feature switched on and
 * refuses every other message id as not supported. Neither keeps any state between requests.
 */
#include "sim/modem/CapabilityServices.h"

#include "umo/DmsRecords.h"
#include "umo/DpmRecords.h"

namespace sim {

DpmService::DpmService() : ModemService(dpm_umo_idl_service_object_v01) {}

Bytes DpmService::answer(const ModemRequest& request) {
    if (request.messageId != DPM_GET_CAPABILITIES_REQ) {
        return refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
    dpm_get_capabilities_resp_msg_v01 response{};
    // This capability is optional in the record, so the flag has to accompany the value;
    // lpl_supported below is set without one.
    response.rev_ip_sync_valid = kUmoTrue;
    response.rev_ip_sync_supported = kUmoTrue;
    return bytesOf(response);
}

DmsService::DmsService() : ModemService(*dms_get_service_object_v01()) {}

Bytes DmsService::answer(const ModemRequest& request) {
    if (request.messageId != DMS_GET_DEVICE_CAP_REQ) {
        return refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
    dms_get_device_cap_resp_msg_v01 response{};
    response.lpl_supported = kUmoTrue;
    return bytesOf(response);
}

}  // namespace sim
