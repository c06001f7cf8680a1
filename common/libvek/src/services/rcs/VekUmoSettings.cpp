// The service's coming and going, and its indications.
#include "services/rcs/VekUmoSettings.h"

#include <utility>

#include "runtime/VekMsg.h"
#include "services/rcs/SettingsGroups.h"
#include "services/rcs/imssClient.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;
constexpr int kFirstSubscription = 0;

const SettingsGroup* groupChangedBy(uint32_t msgId) {
    return findSettingsGroup(&SettingsGroup::changeIndication, toInt(msgId));
}

/// 0 for an indication that nobody handles.
size_t recordSizeOf(uint32_t msgId) {
    if (const SettingsGroup* group = groupChangedBy(msgId)) {
        return group->recordSize;
    }
    return msgId == IMSS_CONFIG_STATUS_IND ? sizeof(ims_settings_config_status_ind_msg_v01) : 0;
}

void logUnhandledIndication(uint32_t msgId) {
    VEK_LOGE("VekUmoSettings : No Handler to process UMO idle indication : %d", msgId);
}

}  // namespace

VekUmoSettings::VekUmoSettings(VekCom& com, VekTimer& timer)
    : VekUmoSvc(&imss_umo_idl_service_object_v01, com), comHandler(com, timer) {
    watchForRestart(umoErrorCb, this);
    VEK_LOGD("VekUmoSettings Xtor");
}

VekUmoSettings::~VekUmoSettings() {
    VEK_LOGD("VekUmoSettings Dtor");
    mClient.reset();
    retireClients();
}

void VekUmoSettings::registerServiceStatusListener(StatusListener listener) {
    mStatusListener = std::move(listener);
}

void VekUmoSettings::deRegisterServiceStatusListener() {
    mStatusListener = nullptr;
}

void VekUmoSettings::report(ServiceStatus status) const {
    // A copy, because the listener may replace itself.
    if (const StatusListener listener = mStatusListener) {
        listener(status);
    }
}

void VekUmoSettings::svcUp() {
    VEK_LOGD(
        "VekUmoSettings: A modem service is up, trying to initialize Ims settings service client");
    umo_service_info service{};
    const int lookUpResult = umo_client_get_any_service(mServiceObject, &service);
    report(ServiceStatus::SERVICE_FOUND);
    if (lookUpResult != UMO_NO_ERR) {
        VEK_LOGE("VekUmoSettings::Error get VEK Settings service.");
        return;
    }
    if (mClient.isOpen()) {
        VEK_LOGD("VekUmoSettings: client is already present, so skipping client initialization.");
        return;
    }

    // A service that refused the main client has restarted without anybody telling us.
    forgetModem();

    const int result = mClient.openClient(service, mServiceObject, umoImsSettingsSvcIndCb, this);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("VekUmoSettings:umo_client_init error. ErrCode : %d", result);
    }
    if (result == UMO_NO_ERR && readCarrierConfigFlag()) {
        VEK_LOGE("VekUmoSettings: Carrier config is enabled");
        report(ServiceStatus::UP_WITH_CARRIER_CONFIG);
    } else {
        VEK_LOGE("VekUmoSettings: Carrier config is disabled");
        report(ServiceStatus::UP_WITHOUT_CARRIER_CONFIG);
    }

    const int watchResult = watchClient();
    VEK_LOGD("VekUmoSettings: umo_client_register_error_cb result: %d", watchResult);
    VEK_LOGD("VekUmoSettings: service Client initialized, clientHandle[%x]", mClient.get());
}

bool VekUmoSettings::readCarrierConfigFlag() const {
    ims_settings_get_carrier_config_rsp_msg_v01 response{};
    const UmoOutcome outcome = mClient.sendBytes(IMSS_GET_CARRIER_CONFIG, {}, spanOf(response));
    VEK_LOGD("VekUmoSettings:umo send sync res %d for clientHdl[%x]", outcome.retVal,
             mClient.get());
    return outcome.done() && response.data_valid != 0 &&
           response.data_len > IMSS_CARRIER_CONFIG_FLAG_BYTE &&
           (response.data[IMSS_CARRIER_CONFIG_FLAG_BYTE] & IMSS_CARRIER_CONFIG_FLAG) != 0;
}

void VekUmoSettings::modemDown() {
    VEK_LOGD("%d %s", __LINE__, "modemDown");
    report(ServiceStatus::MODEM_DOWN);
    VEK_LOGD("VekUmoSettings: Modem Down so release client");
    VekUmoSvc::modemDown();
    forgetModem();
    VEK_LOGD("VekUmoSettings::modemDown:registerForUmoSvcUp");
    registerForUmoSvcUp();
}

void VekUmoSettings::forgetModem() {
    retireClients();
    failUnansweredUploads();
    mChangeListeners.clear();
}

bool VekUmoSettings::subscribeToSub(int subId) {
    if (!isSubscription(subId)) {
        return false;
    }
    if (mSubscriptionClients[subId] != nullptr) {
        return true;
    }
    if (subId == kFirstSubscription) {
        VEK_LOGD("VekUmoSettings::subscribeToSub creating imssClient object");
        VEK_LOGD("VekUmoSettings::subscribeToSub initializing imssClient object");
    }
    auto client = std::make_shared<imssClient>(*this, subId);
    if (!client->initClient()) {
        return false;
    }
    mSubscriptionClients[subId] = std::move(client);
    return true;
}

VekUmoSettings::Client VekUmoSettings::clientOf(int subId) const {
    return isSubscription(subId) ? mSubscriptionClients[subId] : nullptr;
}

void VekUmoSettings::retireClients() {
    for (Client& client : mSubscriptionClients) {
        if (client != nullptr) {
            std::exchange(client, nullptr)->retire();
        }
    }
}

void VekUmoSettings::umoErrorCb(umo_client_type client, int /*error*/, void* cookie) {
    VEK_LOGE("VekUmoSettings: umoErrorCb inside: %p", cookie);
    if (cookie != nullptr) {
        static_cast<VekUmoSettings*>(cookie)->postEvent(
            {.type = imssCallbackData_s::Type::MODEM_DOWN, .brokenClient = client});
    }
}

void VekUmoSettings::umoImsSettingsSvcIndCb(umo_client_type client, uint32_t msgId,
                                            const void* buffer, uint32_t length, void* cookie) {
    VEK_LOGE("umoImsSettingsSvcIndCb");
    if (buffer == nullptr || length == 0 || cookie == nullptr) {
        VEK_LOGE("The ind_cb_data/ind_buf is null or ind_buf_len is %d", length);
        return;
    }
    RecordBuffer record(recordSizeOf(msgId));
    if (record.empty()) {
        logUnhandledIndication(msgId);
        return;
    }
    VEK_LOGE("umoImsSettingsSvcIndCb decodeData via umo");
    const int result =
        umo_client_message_decode(client, UMO_IDL_INDICATION, msgId, buffer, length, record.data(),
                                  static_cast<uint32_t>(record.size()));
    if (result != UMO_NO_ERR) {
        VEK_LOGE("VekUmoSettings : unable to obtain message data from UMO %d ", result);
        return;
    }
    static_cast<VekUmoSettings*>(cookie)->postEvent(
        {imssCallbackData_s::Type::INDICATION, msgId, std::move(record)});
}

void VekUmoSettings::handleEvent(imssCallbackData_s& record) {
    switch (record.type) {
        case imssCallbackData_s::Type::INDICATION:
            return processUmoInd(record.msgId, record.decodedData.data());
        case imssCallbackData_s::Type::MODEM_DOWN:
            // The news may be older than a client that the restarted modem has given us.
            if (!mClient.isOpen() || record.brokenClient == mClient.get()) {
                modemDown();
            }
            return;
    }
    VEK_LOGE("VekUmoSettings::handleEvent unhandled event: %d", toInt(record.type));
}

void VekUmoSettings::processUmoInd(uint32_t msgId, void* record) {
    if (record == nullptr) {
        VEK_LOGE("VekUmoSettings :DecodedData is null");
        return;
    }
    VEK_LOGE("VekUmoSettings :processUmoInd, eventType: %d", msgId);
    if (const SettingsGroup* group = groupChangedBy(msgId)) {
        if (const auto entry = mChangeListeners.find(group->settingsId);
            entry != mChangeListeners.end()) {
            // A copy, because the listener may deregister itself.
            const RecordCallback listener = entry->second.cb;
            listener(group->settingsId, record);
        }
    } else if (msgId == IMSS_CONFIG_STATUS_IND) {
        processVerdict(record);
    } else {
        logUnhandledIndication(msgId);
    }
}

void VekUmoSettings::processVerdict(const void* record) {
    const auto& verdict = *static_cast<const ims_settings_config_status_ind_msg_v01*>(record);
    if (const ResultCallback cb = takeUploadCallback(verdict.ref_num)) {
        cb(verdict.config_status == IMSS_STATUS_SUCCESS);
    }
    VEK_LOGE("VekUmoSettings :DecodedData->ref_num[%d] ", verdict.ref_num);
    VEK_LOGE("VekUmoSettings :DecodedData->config_status[%d] ", verdict.config_status);
}
