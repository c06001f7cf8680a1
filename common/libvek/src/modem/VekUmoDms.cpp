#include "modem/VekUmoDms.h"

#include "runtime/VekMsg.h"
#include "umo/DmsRecords.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

}  // namespace

VekUmoDms::VekUmoDms(VekCom& com) : VekUmoSvc(dms_get_service_object_v01(), com) {
    VEK_LOGD("VekUmoDms Xtor");
}

VekUmoDms::~VekUmoDms() {
    mClient.reset();
    VEK_LOGD("VekUmoDms D-Xtor");
}

void VekUmoDms::svcUp() {
    VEK_LOGD("a modem service is up, trying to initialize DMS client");
    if (createClient({"error get dms service.",
                      "umo dms client is already present, so skipping client initialization."})) {
        VEK_LOGD("UMO DMS Client initialized");
        checkIfModemLPLSupported();
    }
}

void VekUmoDms::modemDown() {
    VEK_LOGD("modemDown");
    VEK_LOGD("release umo dms client");
    VekUmoSvc::modemDown();
}

void VekUmoDms::checkIfModemLPLSupported() {
    dms_get_device_cap_resp_msg_v01 response{};
    exchange(
        DMS_GET_DEVICE_CAP_REQ, umo_empty_req_msg_v01{}, response, kUmoLongTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Error getting supported capabilities with err: %d", outcome.retVal);
        },
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Querying device capabilities failed with result: %d, err: 0x%x",
                     outcome.result, outcome.error);
        },
        [&] {
            if (response.lpl_supported == kUmoTrue) {
                VEK_LOGD("Modem can support L+L");
                mLPLSupported = true;
            }
        });
}
