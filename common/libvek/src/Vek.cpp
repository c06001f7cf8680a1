#include "Vek.h"

#include "android/VendorInfo.h"
#include "clients/VekApiServiceImpl.h"
#include "clients/VekCde.h"
#include "clients/VekServerImpl.h"
#include "runtime/VekMsg.h"
#include "services/agent/AgentImpl.h"
#include "services/dds/SubManagerImpl.h"
#include "services/latency/LatencyServiceImpl.h"
#include "services/rcs/RcsConfigManager.h"
#include "services/rcs/VekUmoThreadHandler.h"
#include "wlan/UnlicensedWifiManager.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CORE;

constexpr int kLogBufferLimit = 100;
constexpr double kNsPerSecond = 1e9;

/// Builds an object that lives until the process ends. The factory or its own thread finds it.
template <typename Object, typename... Args>
Object& createForLife(Args&&... args) {
    return *new Object(std::forward<Args>(args)...);
}

void startRcsConfiguration() {
    auto& loop = createForLife<VekUmoThreadHandler>();
    auto& settings = createForLife<VekUmoSettings>(loop.getCom(), loop.getTimer());
    createForLife<RcsConfigManager>(loop.getCom(), loop.getTimer(), settings);
    loop.start();
}

}  // namespace

VekServerImpl* vekServerImpl = nullptr;
VekCde* cde = nullptr;
VekCdeCas* cas = nullptr;

Vek::Vek()
    : mTimer(this),
      mSrm(*this),
      mUmo(mSrm, mCom, mTimer),
      mQosProvider(*this),
      mLogBuffer("VEK", kLogBufferLimit),
      vendorEnhanced((getVendorEnhancedInfo() & VENDOR_ENHANCED_BIT) != 0) {
    mUmo.regEventCallback(VEK_UMO_DSD_UP_EVENT, umoEventHandler, this);
}

Vek::~Vek() {
    mUmo.deregEventCallback(VEK_UMO_DSD_UP_EVENT, umoEventHandler);
    if (vekServerImpl != nullptr) {
        vekServerImpl->deregEventCallback(VEK_SVC_COMMAND_EVENT, svcEventHandler);
        // The core lives on, and the framework may still ask it for a dump.
        vekServerImpl->forgetLogBuf();
    }
    mLoController.reset();
    UnlicensedWifiManager::leaveLoop(mCom);
}

void Vek::prepareHalServices() {
    vekServerImpl = &createForLife<VekServerImpl>(mCom, mLogBuffer);
    vekServerImpl->regEventCallback(VEK_SVC_COMMAND_EVENT, svcEventHandler, this);

    cde = VekCde::getInstance();
    if (cde != nullptr) {
        cas = cde->getCasInstance();
        createForLife<VekApiServiceImpl>(*cas, mCom);
    }
    if (vendorEnhanced) {
        createForLife<hal::agent::AgentImpl>(mCom, mUmo, mTimer);
        createForLife<hal::dds::SubManagerImpl>(mCom, mUmo, mTimer);
        createForLife<hal::latency::LatencyServiceImpl>(mUmo, mSrm, mCom);
    }
    startRcsConfiguration();
}

void Vek::run() {
    VEK_LOGV("Starting Vek event loop");
    mUmo.init();
    mQosProvider.initialize();
    mUmo.registerQosListener(
        [this](const android::sp<Call>& call) { mQosProvider.processCallStatus(call); });
    mCom.runForEver(mTimer);
}

void Vek::notifyDelayChange() {
    mCom.wake();
}

void Vek::svcEventHandler(VekSvcEventType event, const void* payload, void* cbData) {
    if (cbData == nullptr) {
        VEK_LOGE("NULL cbData");
    } else if (event == VEK_SVC_COMMAND_EVENT) {
        handleSvcEvent(static_cast<Vek*>(cbData), static_cast<const VekSvcEventInfo_s*>(payload));
    } else {
        VEK_LOGE("Unhandled event %d", event);
    }
}

void Vek::handleSvcEvent(Vek* vek, const VekSvcEventInfo_s* eventInfo) {
    if (vek == nullptr || eventInfo == nullptr) {
        VEK_LOGE("dispatchSvcEvent: vekPtr or eventInfo is null");
        return;
    }
    VEK_LOGV("handleSvcEvent: handle cmd = %d", eventInfo->cmd);
    switch (eventInfo->cmd) {
        case REQUEST_INIT:
            vek->mUmo.reportImsRegistrationState();
            vek->mCommands.dispatchEvent(REQUEST_INIT, nullptr);
            break;
        case REQUEST_UPDATE_WLAN_INFO:
        case REQUEST_UPDATE_WWAN_INFO:
        case REQUEST_UPDATE_DEFAULT_NETWORK_INFO:
        case NOTIFY_NETWORK_REQUEST_INFO:
        case NOTIFY_WLAN_STATUS_PROFILE:
        case VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT:
        case NOTIFY_WLAN_CONNECTIVITY_UP:
        case NOTIFY_WIFI_AP_INFO:
        case NOTIFY_WIFI_P2P_INFO:
        case NOTIFY_IMS_PROFILE_OVERRIDE_SETTING:
            vek->mCommands.dispatchEvent(eventInfo->cmd, eventInfo->data);
            break;
        default:
            VEK_LOGV("Unknown command ID %u received", eventInfo->cmd);
            break;
    }
}

void Vek::umoEventHandler(VekUmoEventType event, const void* /*payload*/, void* cbData) {
    if (cbData == nullptr) {
        VEK_LOGE("NULL cbData");
    } else if (event == VEK_UMO_DSD_UP_EVENT) {
        handleDsdUp();
    } else {
        VEK_LOGE("Unhandled event %d", event);
    }
}

double Vek::getClockTime(int clockId) {
    timespec now{};
    if (clock_gettime(clockId, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNsPerSecond;
}

timespec& Vek::doubleToTimespec(double seconds, timespec& time) {
    const auto wholeSeconds = static_cast<int32_t>(seconds);
    time.tv_sec = wholeSeconds;
    time.tv_nsec = static_cast<int32_t>((seconds - wholeSeconds) * kNsPerSecond);
    return time;
}
