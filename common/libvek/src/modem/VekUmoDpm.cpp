#include "modem/VekUmoDpm.h"

#include "runtime/VekMsg.h"
#include "umo/DpmRecords.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

}  // namespace

VekUmoDpm::VekUmoDpm(VekCom& com) : VekUmoSvc(&dpm_umo_idl_service_object_v01, com) {
    VEK_LOGD("VekUmoDpm Xtor");
}

VekUmoDpm::~VekUmoDpm() {
    mClient.reset();
    VEK_LOGD("VekUmoDpm D-Xtor");
}

void VekUmoDpm::svcUp() {
    VEK_LOGD("a modem service is up, trying to initialize DPM client");
    if (createClient({"error get dpm service.",
                      "umo dpm client is already present, so skipping client initialization."})) {
        VEK_LOGD("UMO DPM Client initialized");
        checkIfRevIPSyncSupported();
    }
}

void VekUmoDpm::modemDown() {
    VEK_LOGD("modemDown");
    VEK_LOGD("release umo dpm client");
    VekUmoSvc::modemDown();
}

void VekUmoDpm::checkIfRevIPSyncSupported() {
    dpm_get_capabilities_resp_msg_v01 response{};
    exchange(
        DPM_GET_CAPABILITIES_REQ, umo_empty_req_msg_v01{}, response, kUmoLongTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Error getting supported capabilities with err: %d", outcome.retVal);
        },
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Querying capabilities failed with result: %d, err: 0x%x", outcome.result,
                     outcome.error);
        },
        [&] {
            if (response.rev_ip_sync_valid == kUmoTrue &&
                response.rev_ip_sync_supported == kUmoTrue) {
                VEK_LOGD("Sync capability supported");
                mRevIPSyncSupported = true;
            }
        });
}
