#include "modem/VekUmoImsa.h"

#include "network/VekMessageRecords.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr QuietWakeLock::Options kWakeLockOptions = {
    .name = "vek_imsa_ind_handler_wl_",
    .logModule = kLogModule,
    .acquireOperation = "acquireWakelock",
    .logReleaseFailure = [](const char* name) { VEK_LOGE("%s: release wakelock failed.", name); },
};

// What the framework is told, indexed by what the modem says. Limited service is none to it.
constexpr ImsRegStatusType kStatuses[] = {IMS_NOT_REGISTERED, IMS_REGISTERING, IMS_REGISTERED,
                                          IMS_NOT_REGISTERED};
constexpr vek_rat_type kRats[] = {rat_wlan, rat_wwan, rat_iwlan};
constexpr vek_slot_type kSlots[] = {slot_first, slot_second, slot_third};

/// False when `table` has no row for `value`.
template <typename Result, size_t Rows>
bool transpose(uint32_t value, const Result (&table)[Rows], Result& result) {
    if (value >= Rows) {
        return false;
    }
    result = table[value];
    return true;
}

}  // namespace

VekUmoImsa::VekUmoImsa(VekCom& com, VekTimer& timer,
                       imsa_bind_subscription_type_enum_v01 subscription)
    : VekUmoSvc(&imsa_umo_idl_service_object_v01, com),
      mSubscription(subscription),
      mWakeLock(timer, kWakeLockOptions),
      mIndications(com, handleAllImsaInds, this, {.logModule = kLogModule}) {}

VekUmoImsa::~VekUmoImsa() {
    mClient.reset();
    VEK_LOGD("VekUmoImsa D-Xtor");
}

void VekUmoImsa::svcUp() {
    VEK_LOGD("a modem service is up, trying to initialize Imsa client");
    if (!createClient({"error get Imsa service.",
                       "umo Imsa client is already present, so skipping client initialization."},
                      umoImsaIndCb, this)) {
        return;
    }
    VEK_LOGD("UMO Imsa Client initialized");
    if (!bindSubscription()) {
        VEK_LOGE("Error: Imsa client bind to subscriptionId = %d failure", mSubscription);
    } else if (!registerForImsRegStatusInd()) {
        VEK_LOGE(
            "Error: register for IMS registration statusindication failed. subscriptionId = %d",
            mSubscription);
    }
}

void VekUmoImsa::modemDown() {
    VekUmoSvc::modemDown();
    registerForUmoSvcUp();
}

bool VekUmoImsa::bindSubscription() {
    imsa_bind_subscription_req_msg_v01 req{};
    req.subscription_valid = kUmoTrue;
    req.subscription = mSubscription;
    const UmoOutcome outcome = mClient.send(IMSA_BIND_SUBSCRIPTION_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Unable to bind to subscription, retCode: %d, result: %d subs: %d", outcome.retVal,
                 outcome.result, mSubscription);
        VEK_LOGE("Response error: %d", outcome.error);
        return false;
    }
    VEK_LOGD("Imas Client Bound to subscription %d", mSubscription);
    return true;
}

bool VekUmoImsa::registerForImsRegStatusInd() {
    imsa_indication_register_req_msg_v01 req{};
    req.registration_status_valid = kUmoTrue;
    req.registration_status = kUmoTrue;
    const UmoOutcome outcome = mClient.send(IMSA_INDICATION_REGISTER_REQ, req);
    if (!outcome.done()) {
        VEK_LOGE("Unable to register for indications,retVal: %d, result: %d, error: %d",
                 outcome.retVal, outcome.result, outcome.error);
        return false;
    }
    VEK_LOGD("Registered for IMS IMS registration statusindication on subscriptionId = %d",
             mSubscription);
    return true;
}

template <typename Record>
void VekUmoImsa::sendImsRegistrationStatus(const Record& record) const {
    VekImsRegistrationInfo info;
    if (!record.ims_reg_status_valid || !record.registration_network_valid) {
        VEK_LOGD(
            "IMS registration status or IMS registration RAT is not available,ignore the "
            "indication.ims_reg_status_valid = %d, registration_network_valid = %d",
            record.ims_reg_status_valid, record.registration_network_valid);
    } else if (!transpose(record.ims_reg_status, kStatuses, info.status)) {
        VEK_LOGE("Invalid ims_reg_status %d", record.ims_reg_status);
    } else if (!transpose(record.registration_network, kRats, info.rat)) {
        VEK_LOGE("Invalid registration_network %d", record.registration_network);
    } else if (!transpose(mSubscription, kSlots, info.slot)) {
        VEK_LOGE("Invalid subscriptionId %d", mSubscription);
    } else {
        VEK_LOGD("ImsRegistrationStatusChanged:status = %u, rat = %u, slot = %u", info.status,
                 info.rat, info.slot);
        VekCom::sendUnsolicitedMsgServer(NOTIFY_IMS_REGISTRATION_STATUS, &info);
    }
}

bool VekUmoImsa::reportImsRegistrationState() {
    if (!isServiceUp("VekUmoImsa: IMSA service is not up")) {
        return false;
    }
    imsa_get_registration_status_resp_msg_v01 response{};
    return exchange(
        IMSA_GET_REGISTRATION_STATUS_REQ, umo_empty_req_msg_v01{}, response, kUmoTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of imsa get registration statusfailed retVal %d", outcome.retVal);
            outcome.logModemError(kLogModule);
        },
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Sending of imsa get registration statusfailed: result %d error %d",
                     outcome.result, outcome.error);
        },
        [&] {
            VEK_LOGD("Sent imsa get registration status SUCC");
            sendImsRegistrationStatus(response);
        });
}

void VekUmoImsa::umoImsaIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                              uint32_t length, void* cookie) {
    VEK_LOGV("%s", __func__);
    if (length == 0 || buffer == nullptr || cookie == nullptr) {
        VEK_LOGE("The ind_cb_data/ind_buf is nullor ind_buf_len is %d", length);
        return;
    }
    auto* self = static_cast<VekUmoImsa*>(cookie);
    postAwake(self->mIndications, self->mWakeLock,
              VekUmoImsaIndInfo_s::copyOf(client, messageId, buffer, length, self));
}

void VekUmoImsa::handleAllImsaInds(int fd, void* data) {
    LoopSignal::acknowledge(fd, kLogModule);
    auto* self = static_cast<VekUmoImsa*>(data);
    if (self == nullptr) {
        VEK_LOGE("VekUmoImsa NULL in handleAllImsaInds");
        return;
    }
    while (const std::optional<VekUmoImsaIndInfo_s> info = self->mIndications.take()) {
        self->mWakeLock.startTimer();
        if (info->messageId == IMSA_REGISTRATION_STATUS_IND) {
            self->handleImsRegStatusInd(*info);
        } else {
            VEK_LOGD("Unknown message ID %u received", info->messageId);
        }
    }
}

void VekUmoImsa::handleImsRegStatusInd(const VekUmoImsaIndInfo_s& info) const {
    imsa_registration_status_ind_msg_v01 ind{};
    if (info.decode(ind) != UMO_NO_ERR) {
        VEK_LOGE("Unable to decode the imsa registration status ind message");
        return;
    }
    sendImsRegistrationStatus(ind);
}
