#include "modem/VekUmoSvc.h"

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

}  // namespace

VekUmoSvc::VekUmoSvc(const umo_idl_service_object* serviceObject, VekCom& com)
    : mServiceObject(serviceObject),
      mSvcUpSignal(com, handleSvcUp, this,
                   {.logModule = kLogModule, .wording = LoopSignal::Wording::TERSE}) {
    registerForUmoSvcUp();
}

void VekUmoSvc::registerForUmoSvcUp() {
    if (mServiceObject == nullptr) {
        VEK_LOGE("cannot obtain service obj, fatal error");
        return;
    }
    mNotifier.openNotifier(mServiceObject, vekUmoNotifyCb, this);
}

void VekUmoSvc::watchForRestart(umo_client_error_cb callback, void* cookie) {
    mRestartCallback = callback;
    mRestartCookie = cookie;
}

void VekUmoSvc::vekUmoNotifyCb(umo_client_type /*notifier*/,
                               const umo_idl_service_object* /*service*/,
                               umo_client_notify_event_type event, void* cookie) {
    if (cookie == nullptr) {
        VEK_LOGE("VekUmoSvc pointer is null");
    } else if (event == UMO_CLIENT_SERVICE_COUNT_INC) {
        static_cast<VekUmoSvc*>(cookie)->mSvcUpSignal.raise();
    } else {
        VEK_LOGD("VekUmoSvc notify cb: unsupported service event");
    }
}

void VekUmoSvc::handleSvcUp(int fd, void* data) {
    VEK_LOGI("a modem service is up, trying to initialize svc client");
    LoopSignal::acknowledge(fd, kLogModule);
    auto* self = static_cast<VekUmoSvc*>(data);
    if (self == nullptr) {
        VEK_LOGE("umoSvcPtr is null");
        return;
    }
    umo_service_info service{};
    if (umo_client_get_any_service(self->mServiceObject, &service) != UMO_NO_ERR) {
        VEK_LOGE("error get service.");
        return;
    }
    self->startClient(service);
    self->dispatchEvent(SVC_UP_EVENT, nullptr);
}

void VekUmoSvc::startClient(const umo_service_info& service) {
    mClientWatched = false;
    svcUp();
    if (mClient.isOpen()) {
        // From here on the client's error callback tells of a restart, also of one that has begun.
        if (mRestartCallback != nullptr && !mClientWatched) {
            watchClient();
        }
        mNotifier.reset();
        LoopSignal::acknowledge(mSvcUpSignal.fd(), kLogModule);
        return;
    }
    // Without a client the notifier stays. It is silent for as long as a service that refused us
    // stays up, and gives us another try when the service comes back.
    if (mRestartCallback != nullptr && !isStillUp(service)) {
        mRestartCallback(UMO_NO_HANDLE, UMO_SERVICE_DOWN_ERR, mRestartCookie);
    }
}

int VekUmoSvc::watchClient() {
    mClientWatched = true;
    return umo_client_register_error_cb(mClient.get(), mRestartCallback, mRestartCookie);
}

bool VekUmoSvc::isStillUp(const umo_service_info& service) const {
    umo_service_info current{};
    return umo_client_get_any_service(mServiceObject, &current) == UMO_NO_ERR && current == service;
}

bool VekUmoSvc::createClient(const ClientTexts& texts, umo_client_ind_cb callback, void* cookie) {
    umo_service_info service{};
    if (umo_client_get_any_service(mServiceObject, &service) != UMO_NO_ERR) {
        VEK_LOGE("%s", texts.noService);
        return false;
    }
    if (mClient.isOpen()) {
        VEK_LOGD("%s", texts.alreadyPresent);
        return false;
    }
    const int result = mClient.openClient(service, mServiceObject, callback, cookie);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("umo_client_init error. ErrCode : %d", result);
    }
    return result == UMO_NO_ERR;
}

bool VekUmoSvc::isServiceUp(const char* downText) const {
    if (!mClient.isOpen()) {
        VEK_LOGE("%s", downText);
    }
    return mClient.isOpen();
}

void VekUmoSvc::modemDown() {
    mClient.reset();
}

void VekUmoSvc::sendRequest(uint32_t /*messageId*/, std::vector<uint8_t>& /*payload*/,
                            SubscriptionType /*subscription*/, uint32_t /*instance*/,
                            const std::string& /*ifname*/, void* cookie) {
    const auto response = android::sp<UmoResponse>::make();
    response->status = UmoResponse::StatusCode::NOT_SUPPORTED;
    response->text = "service type not implemented for umo agent";
    response->cookie = cookie;
    mRespListener.notify(response);
}

void VekUmoSvc::registerRespListener(UmoResponseListener listener) {
    mRespListener.set(std::move(listener));
}

void VekUmoSvc::releaseRespListener(const UmoResponseListener& listener) {
    if (!mRespListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent response listener");
    }
}

void VekUmoSvc::registerIndListener(UmoIndicationListener listener) {
    mIndListener.set(std::move(listener));
}

void VekUmoSvc::releaseIndListener(const UmoIndicationListener& listener) {
    if (!mIndListener.release(listener)) {
        VEK_LOGD("Error: try to releasedifferent indication listener");
    }
}
