#include "wlan/UnlicensedWifiManager.h"

#include <optional>

#include "network/VekSrm.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wlan/VekDriverInterface.h"
#include "wlan/VekSupplicantWrapper.h"
#include "wlan/WiFiVacateStateMachine.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

/// None for a connected record whose band is unknown.
std::optional<WiFiVacateFSMEventEnum_t> eventOf(const _Wlan& status) {
    if (status.state != state_connected) {
        return VACATE_EVENT_LINK_DOWN;
    }
    switch (status.freqBand) {
        case VEK_BAND_2_4GHZ:
            return VACATE_EVENT_CONNECTED_2_4GHZ;
        case VEK_BAND_5GHZ:
            return VACATE_EVENT_CONNECTED_5GHZ;
        default:
            return std::nullopt;
    }
}

bool isConnectedAs(const _Wlan& status, VekWiFiModeType mode) {
    return status.state == state_connected && status.mode == mode;
}

/// A machine that was not fed, or has ended, knows of no move.
bool leftBand(const WiFiVacateStateMachine* machine) {
    return machine != nullptr && machine->leavesBandFree();
}

void sendIfAlive(WiFiVacateStateMachine* machine, WiFiVacateFSMEventEnum_t event) {
    if (machine != nullptr) {
        machine->processEvent(event);
    }
}

}  // namespace

UnlicensedWifiManager* UnlicensedWifiManager::instancePtr = nullptr;

UnlicensedWifiManager* UnlicensedWifiManager::getInstance() {
    if (instancePtr == nullptr) {
        instancePtr = new UnlicensedWifiManager;
    }
    return instancePtr;
}

void UnlicensedWifiManager::deleteInstance() {
    delete instancePtr;
}

void UnlicensedWifiManager::leaveLoop(const VekCom& com) {
    if (instancePtr != nullptr && instancePtr->mCom == &com) {
        instancePtr->releaseVacate();
        instancePtr->mSrm = nullptr;
        instancePtr->mCom = nullptr;
    }
}

UnlicensedWifiManager::UnlicensedWifiManager() {
    VEK_LOGD("UnlicensedWifiManager constructed");
}

UnlicensedWifiManager::~UnlicensedWifiManager() {
    instancePtr = nullptr;
}

void UnlicensedWifiManager::initialize(VekSrm* srm, VekCom* com) {
    VEK_LOGD("UnlicensedWifiManager initialize");
    mSrm = srm;
    mCom = com;
    releaseVacate();
    if (mSrm != nullptr) {
        mSrm->getSupplicant()->registerForChanSwitchCb(chanSwitchCompleteCb, this);
    }
}

void UnlicensedWifiManager::releaseVacate() {
    mSapMachine.reset();
    mP2pMachine.reset();
    mDriver.reset();
    mRunning = false;
}

bool UnlicensedWifiManager::sendWiFiVacateRequest(UnlicensedWiFiMngrVacateReqEnum_t request) {
    switch (request) {
        case WIFI_VACATE_REQ_START:
            return startVacate();
        case WIFI_VACATE_REQ_NOT_REQUIRED:
            sendIfAlive(mSapMachine.get(), VACATE_EVENT_NOT_REQUIRED);
            sendIfAlive(mP2pMachine.get(), VACATE_EVENT_NOT_REQUIRED);
            return false;
    }
    VEK_LOGE("Invalid WiFi Vacate Request %d", request);
    return false;
}

bool UnlicensedWifiManager::startVacate() {
    VEK_LOGV("%s:%d, Vacate Requst start", __func__, __LINE__);
    if (mSrm == nullptr || mCom == nullptr) {
        VEK_LOGE("Error: UnlicensedWifiManager is not initialized");
        return false;
    }
    if (!mRunning) {
        prepareVacate();
    }

    _Wlan softAp = mSrm->getWlanInfo(VEK_RESOURCE_SOFTAP);
    _Wlan p2p = mSrm->getWlanInfo(VEK_RESOURCE_P2P);
    const _Wlan station = mSrm->getWlanInfo(VEK_RESOURCE_STATION);
    const bool runsSoftAp = softAp.state == state_connected;
    const bool ownsGroup = isConnectedAs(p2p, VEK_WIFI_MODE_P2P_GO);
    if (runsSoftAp && mRunning) {
        placeByDaemon(softAp, SUPPLICANT_SAP);
        sendCachedWiFiStatus(&softAp, mSapMachine.get());
    }
    if (ownsGroup && mRunning) {
        placeByDaemon(p2p, SUPPLICANT_P2P);
        sendCachedWiFiStatus(&p2p, mP2pMachine.get());
    }

    // An access point counts only once it is off 5 GHz or its daemon has taken the move: one that
    // no channel, driver or daemon lets go keeps the band in use.
    const bool runsAccessPoint = runsSoftAp || ownsGroup;
    const bool accessPointsGone =
        (!runsSoftAp || leftBand(mSapMachine.get())) && (!ownsGroup || leftBand(mP2pMachine.get()));
    const bool accessPointsClear = !runsAccessPoint || accessPointsGone;
    // A station or a P2P client is wherever its access point is, and cannot be moved.
    if (station.state == state_connected) {
        return station.freqBand != VEK_BAND_5GHZ && accessPointsClear;
    }
    if (isConnectedAs(p2p, VEK_WIFI_MODE_P2P_CLIENT)) {
        return p2p.freqBand == VEK_BAND_2_4GHZ && accessPointsClear;
    }
    return runsAccessPoint && accessPointsGone;
}

// The tables learn of a move only from the next measurement report, so a band that contradicts
// the library's own last move may be stale: then the daemon says where its access point runs, and
// where it cannot say, the access point counts as on 5 GHz, so that the daemon's answer to the
// switch decides. An access point on its way back to 5 GHz counts as there already. One on its way
// off it stays where the table has it: on 5 GHz its machine follows the switch to its end, on
// 2.4 GHz the machine starts there. A record without a known band is refused as it stands.
void UnlicensedWifiManager::placeByDaemon(_Wlan& status, supplicantType_t type) const {
    VekSupplicantWrapper& supplicant = *mSrm->getSupplicant();
    const bool knownBand = status.freqBand == VEK_BAND_2_4GHZ || status.freqBand == VEK_BAND_5GHZ;
    if (!knownBand) {
        return;
    }
    if (const std::optional<int> pending = supplicant.getPendingChanSwitch(type)) {
        if (bandOfFrequency(*pending) == VEK_BAND_5GHZ) {
            status.freqBand = VEK_BAND_5GHZ;
        }
        return;
    }
    const std::optional<int> movedTo = supplicant.getLastChanSwitch(type);
    if (!movedTo || bandOfFrequency(*movedTo) == status.freqBand) {
        return;
    }
    const std::optional<int> frequency = supplicant.getOperatingFrequency(type);
    const VekFreqBand band = frequency ? bandOfFrequency(*frequency) : VEK_BAND_INVALID;
    status.freqBand = band != VEK_BAND_INVALID ? band : VEK_BAND_5GHZ;
}

void UnlicensedWifiManager::prepareVacate() {
    releaseVacate();
    const chipsetType_t family = VekUtils::getWlanChipsetType();
    const chipsetType_t type = family == WLAN_CHIPSET_ORUN ? WLAN_CHIPSET_DASK : family;
    mDriver = std::make_unique<VekDriverInterface>(type, *mCom, /*verbose=*/true);
    mRunning = mDriver->initialize(nullptr, this, type) == VEK_RET_OK;
    if (!mRunning) {
        VEK_LOGE("%s:%d, Error initializing Driver Interface", __func__, __LINE__);
    }
    mSapMachine = makeMachine(VEK_WIFI_MODE_SAP);
    mP2pMachine = makeMachine(VEK_WIFI_MODE_P2P_GO);
}

std::unique_ptr<WiFiVacateStateMachine> UnlicensedWifiManager::makeMachine(
    VekWiFiModeType mode) const {
    auto machine = std::make_unique<WiFiVacateStateMachine>(mDriver.get(), mSrm->getSupplicant(),
                                                            mode, VACATE_STATE_UNKNOWN);
    machine->registerFSMDestoryCb(wifiVacateFSMDestoryCb, machine.get());
    return machine;
}

WiFiVacateStateMachine* UnlicensedWifiManager::machineFor(VekWiFiModeType mode) const {
    switch (mode) {
        case VEK_WIFI_MODE_SAP:
            return mSapMachine.get();
        case VEK_WIFI_MODE_P2P_GO:
            return mP2pMachine.get();
        case VEK_WIFI_MODE_STA:
            VEK_LOGD("Do not update WiFi status change to WiFi Vacate FSM on STA mode");
            return nullptr;
        case VEK_WIFI_MODE_P2P_CLIENT:
            VEK_LOGD("Do not update WiFi status change to WiFi Vacate FSM on P2PCli mode");
            return nullptr;
    }
    VEK_LOGE("Invalid mode = %d", mode);
    return nullptr;
}

void UnlicensedWifiManager::sendCachedWiFiStatus(const _Wlan* status,
                                                 WiFiVacateStateMachine* machine) {
    if (machine == nullptr) {
        VEK_LOGE("wifiVacateFSM == NULL");
    } else if (status == nullptr) {
        VEK_LOGE("cached WiFi status == NULL");
    } else if (const auto event = eventOf(*status)) {
        machine->processEvent(*event);
    } else {
        VEK_LOGE("Invalid freqBand = %d, ignore SRM_NOTIFY_WIFI_AP_INFO_EVENT", status->freqBand);
    }
}

void UnlicensedWifiManager::updateWiFiStatusChangeEvent(const _Wlan& status) {
    WiFiVacateStateMachine* const machine = machineFor(status.mode);
    if (machine == nullptr) {
        VEK_LOGD("targetWiFiVacateFSM is NULL");
    } else if (const auto event = eventOf(status)) {
        machine->processEvent(*event);
    } else {
        VEK_LOGE("Invalid freqBand = %d, ignore this WiFi Status Change", status.freqBand);
    }
}

void UnlicensedWifiManager::chanSwitchCompleteCb(void* suppType, void* self) {
    VEK_LOGD("UnlicensedWifiManager chanSwitchCompleteCb called");
    // The wrapper keeps its first registration for good, so `self` may be a deleted manager.
    if (self == nullptr || instancePtr == nullptr || instancePtr->mSrm == nullptr) {
        VEK_LOGE("UnlicensedWifiManager null self");
        return;
    }
    if (suppType == nullptr) {
        VEK_LOGD("%s:%d: Error: Data is NULL", __func__, __LINE__);
        return;
    }
    const supplicantType_t type = *static_cast<const supplicantType_t*>(suppType);
    VEK_LOGD("UnlicensedWifiManager chanSwitchCompleteCb: suppType = %d", toInt(type));
    if (type != SUPPLICANT_SAP && type != SUPPLICANT_P2P) {
        VEK_LOGE("Error: Invalid suppType in chanSwitchCompleteCb. suppType = %d", toInt(type));
        return;
    }
    instancePtr->finishSwitch(type);
}

void UnlicensedWifiManager::finishSwitch(supplicantType_t type) {
    VekSupplicantWrapper& supplicant = *mSrm->getSupplicant();
    WiFiVacateStateMachine* const machine =
        type == SUPPLICANT_SAP ? mSapMachine.get() : mP2pMachine.get();
    // The end of an earlier switch leaves the latest under way: its connection stays open for its
    // end, which is its machine's to hear. The access point is up all the same.
    if (!supplicant.getPendingChanSwitch(type)) {
        supplicant.endChanSwitch(type);
        supplicant.disconnectFromSupplicant(type);
        sendIfAlive(machine, VACATE_EVENT_LINK_DOWN);
    }
    if (type == SUPPLICANT_SAP) {
        mSrm->updateSoftApInfo();
    } else {
        mSrm->updateP2pInfo();
    }
}

void UnlicensedWifiManager::wifiVacateFSMDestoryCb(void* machine) {
    auto* ended = static_cast<WiFiVacateStateMachine*>(machine);
    UnlicensedWifiManager& manager = *getInstance();
    for (auto* owner : {&manager.mSapMachine, &manager.mP2pMachine}) {
        if (owner->get() == ended) {
            ended = owner->release();
        }
    }
    cleanupWiFiVacateFSM(ended);
}

void UnlicensedWifiManager::cleanupWiFiVacateFSM(WiFiVacateStateMachine* machine) {
    if (const std::unique_ptr<WiFiVacateStateMachine> owned{machine}) {
        owned->unRegisterFSMDestoryCb();
    }
}
