// The life of the service clients. What the other rooms ask of them is in VekUmoFacades.cpp.
#include "modem/VekUmo.h"

#include <dlfcn.h>

#include "modem/IlxInterface.h"
#include "modem/VekUmoDms.h"
#include "modem/VekUmoDpm.h"
#include "modem/VekUmoDsd.h"
#include "modem/VekUmoImsa.h"
#include "modem/VekUmoVoice.h"
#include "modem/VekUmoWds.h"
#include "network/VekSrm.h"
#include "runtime/VekMsg.h"
#include "wlan/VekSupplicantWrapper.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

constexpr char kNoCallbackData[] = "cb data is null";
constexpr char kNoCore[] = "VekUmo pointer is null";

struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};

/// The VekUmo behind a callback's data; logs `whenNull` if there is none.
VekUmo* coreOf(void* data, const char* whenNull) {
    if (data == nullptr) {
        VEK_LOGE("%s", whenNull);
    }
    return static_cast<VekUmo*>(data);
}

void announceServiceUp(void* data, VekUmo::vek_umo_enum_type key, const char* whenNull) {
    if (VekUmo* self = coreOf(data, whenNull)) {
        self->processUmoCb(key);
    }
}

/// A callback that an earlier one has released is not called, nor is one that it has added.
void callEach(const std::set<UmoServiceCallback>& callbacks) {
    for (const UmoServiceCallback& callback : std::vector(callbacks.begin(), callbacks.end())) {
        if (callbacks.contains(callback) && callback && *callback) {
            (*callback)();
        }
    }
}

}  // namespace

VekUmo* VekUmo::umoSelf = nullptr;
IlxInterface* VekUmo::ilxInst = nullptr;

VekUmo::VekUmo(VekSrm& srm, VekCom& com, VekTimer& timer)
    : mSrm(srm),
      mCom(com),
      mTimer(timer),
      mModemDownSignal(com, handleUmoSSR, this,
                       {.logModule = kLogModule, .wording = LoopSignal::Wording::TERSE}) {
    VEK_LOGD("VekUmo Xtor");
    umoSelf = this;
}

VekUmo::~VekUmo() {
    mSrm.deregEventCallback(SRM_WLAN_STATE_CHANGE_EVENT, srmEventHandler);
    VEK_LOGD("VekUmo D-Xtor");
    if (umoSelf == this) {
        umoSelf = nullptr;
    }
}

template <typename Client, typename... Arguments>
Client& VekUmo::addClient(vek_umo_enum_type key, EventDispatcher<SvcUpEvent>::Callback onSvcUp,
                          Arguments&&... arguments) {
    mServices[key] = std::make_unique<Client>(std::forward<Arguments>(arguments)...);
    Client& client = *findClient<Client>(key);
    client.regEventCallback(SVC_UP_EVENT, onSvcUp, this);
    // Every client keeps watch, because any of them may be the only one up when the modem restarts.
    client.watchForRestart(vekUmoErrorCb, this);
    return client;
}

void VekUmo::init() {
    ilxInst = loadIlx();
    addClient<VekUmoDsd>(VEK_UMO_DSD, onDsdSvcUp, mSrm, mCom, mTimer, ilxInst, DSD_PRIMARY_SUBS);
    mSrm.regEventCallback(SRM_WLAN_STATE_CHANGE_EVENT, srmEventHandler, this);
    if (ilxInst == nullptr) {
        VEK_LOGE("Loading of libilx failed!");
    } else {
        addClient<VekUmoDsd>(VEK_UMO_DSD_SECONDARY, onDsdSecondarySvcUp, mSrm, mCom, mTimer,
                             ilxInst, DSD_SECONDARY_SUBS);
        addClient<VekUmoDpm>(VEK_UMO_DPM, onDpmSvcUp, mCom);
        ilxInst->attach(&mCom, &mTimer, mSrm.getSupplicant());
        addClient<VekUmoDms>(VEK_UMO_DMS, onDmsSvcUp, mCom);
    }
    addClient<VekUmoWds>(VEK_UMO_WDS, onWdsSvcUp, mCom);
    addClient<VekUmoImsa>(VEK_UMO_IMSA, onImsaSvcUp, mCom, mTimer, IMSA_PRIMARY_SUBSCRIPTION);
    addClient<VekUmoImsa>(VEK_UMO_IMSA_SECONDARY, onImsaSecondarySvcUp, mCom, mTimer,
                          IMSA_SECONDARY_SUBSCRIPTION);
}

IlxInterface* VekUmo::loadIlx() {
    std::unique_ptr<void, LibraryCloser> library(dlopen("libilx.so", RTLD_LAZY));
    if (!library) {
        VEK_LOGE("cannot open libilx.so");
        return nullptr;
    }
    dlerror();
    auto* initIlx = reinterpret_cast<IlxInterface* (*)()>(dlsym(library.get(), "init"));
    if (dlerror() != nullptr || initIlx == nullptr) {
        VEK_LOGE("cannot find init function");
        return nullptr;
    }
    IlxInterface* ilx = initIlx();
    if (ilx == nullptr) {
        VEK_LOGE("init failed");
        return nullptr;
    }
    // The interface lives in the library, which therefore stays open for good.
    [[maybe_unused]] const void* keptOpen = library.release();
    return ilx;
}

void VekUmo::registerQosListener(std::function<void(android::sp<Call>)> listener) {
    VEK_LOGD("VekUmo: RegisterQosListener start");
    if (mServices.contains(VEK_UMO_VOICE)) {
        VEK_LOGD("VekUmo: RegisterQosListener listener already exists");
        return;
    }
    addClient<VekUmoVoice>(VEK_UMO_VOICE, onVoiceSvcUp, mCom, mTimer)
        .registerVoipCallListener(std::move(listener));
}

void VekUmo::registerServiceUpCb(vek_umo_enum_type type, UmoServiceCallback callback) {
    mServiceUpCallbacks[type].insert(std::move(callback));
}

void VekUmo::releaseServiceUpCb(vek_umo_enum_type type, const UmoServiceCallback& callback) {
    mServiceUpCallbacks[type].erase(callback);
}

void VekUmo::registerServiceDownCb(vek_umo_enum_type type, UmoServiceCallback callback) {
    mServiceDownCallbacks[type].insert(std::move(callback));
}

void VekUmo::releaseServiceDownCb(vek_umo_enum_type type, const UmoServiceCallback& callback) {
    mServiceDownCallbacks[type].erase(callback);
}

void VekUmo::processUmoCb(int type) {
    callEach(mServiceUpCallbacks[type]);
}

void VekUmo::processModemDownCb(int type) {
    callEach(mServiceDownCallbacks[type]);
}

void VekUmo::onDsdSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    VekUmo* self = coreOf(data, kNoCore);
    if (self == nullptr) {
        return;
    }
    if (!self->mServices.contains(VEK_UMO_DSD)) {
        VEK_LOGE("UMO DSD Object not found");
        return;
    }
    self->openOwnDsdClient();
    self->processUmoCb(VEK_UMO_DSD);
}

void VekUmo::openOwnDsdClient() {
    umo_service_info service{};
    int result = umo_client_get_any_service(&dsd_umo_idl_service_object_v01, &service);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("umo_client_get_any_service error. ErrCode : %d", result);
        return;
    }
    result = mDsdClient.openClient(service, &dsd_umo_idl_service_object_v01, nullptr, this);
    if (result != UMO_NO_ERR) {
        VEK_LOGE("umo_client_init error. ErrCode : %d", result);
        return;
    }
    result = umo_client_register_error_cb(mDsdClient.get(), vekUmoErrorCb, this);
    VEK_LOGD("umo_client_register_error_cb result: %d", result);
}

void VekUmo::onDpmSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    VekUmo* self = coreOf(data, kNoCore);
    if (self == nullptr) {
        return;
    }
    const auto* dpm = self->findClient<VekUmoDpm>(VEK_UMO_DPM);
    if (dpm == nullptr) {
        VEK_LOGE("UMO DPM Object not found");
        return;
    }
    if (dpm->isRevIPSyncSupported()) {
        self->findClient<VekUmoDsd>(VEK_UMO_DSD)->createDefaultProfile();
    }
    self->processUmoCb(VEK_UMO_DPM);
}

void VekUmo::onDsdSecondarySvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_DSD_SECONDARY, kNoCallbackData);
}

void VekUmo::onDmsSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_DMS, kNoCore);
}

void VekUmo::onWdsSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_WDS, kNoCallbackData);
}

void VekUmo::onVoiceSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_VOICE, kNoCallbackData);
}

void VekUmo::onImsaSvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_IMSA, kNoCallbackData);
}

void VekUmo::onImsaSecondarySvcUp(SvcUpEvent /*event*/, const void* /*payload*/, void* data) {
    announceServiceUp(data, VEK_UMO_IMSA_SECONDARY, kNoCallbackData);
}

void VekUmo::vekUmoErrorCb(umo_client_type /*client*/, int /*error*/, void* cookie) {
    VEK_LOGD("vekUmoErrorCb");
    if (const VekUmo* self = coreOf(cookie, "VekUmo NULL in vekUmoErrorCb")) {
        self->mModemDownSignal.raise();
    }
}

void VekUmo::handleUmoSSR(int fd, void* data) {
    VEK_LOGD("handleUmoSSR");
    LoopSignal::acknowledge(fd, kLogModule);
    VekUmo* self = coreOf(data, "arg is null");
    if (self == nullptr) {
        return;
    }
    VEK_LOGD("release umo dsd client");
    self->mDsdClient.reset();
    VEK_LOGD("Handling modem down");
    for (const auto& [key, client] : self->mServices) {
        client->modemDown();
        self->processModemDownCb(key);
    }
    // Each client reports the restart. All are released now, so whatever came in meanwhile is about
    // this one and must not take their successors down.
    LoopSignal::acknowledge(fd, kLogModule);
}

void VekUmo::srmEventHandler(SrmEvent event, const void* payload, void* data) {
    if (VekUmo* self = coreOf(data, kNoCallbackData)) {
        self->processSrmEvent(event, payload);
    }
}

void VekUmo::processSrmEvent(SrmEvent event, const void* payload) {
    if (payload == nullptr) {
        VEK_LOGE("Event data is null");
        return;
    }
    if (event != SRM_WLAN_STATE_CHANGE_EVENT) {
        VEK_LOGE("Srm Event handler called with incorrect event:[%d]", event);
        return;
    }
    const auto state = static_cast<const VekSrmNetStatusEventData*>(payload)->state;
    if (state == state_disconnected) {
        mSrm.getSupplicant()->disconnectFromSupplicant(SUPPLICANT_WLAN);
    } else if (state == state_connected) {
        mSrm.getSupplicant()->connectToSupplicant(SUPPLICANT_WLAN);
    }
}
