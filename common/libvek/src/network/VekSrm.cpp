// The resource manager's life, its tables and the queries over them.
#include "network/VekSrm.h"

#include <cstdlib>

#include "Vek.h"
#include "network/VekMessageRecords.h"
#include "runtime/SystemProperty.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wlan/VekSupplicantWrapper.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_SRM;

/// The value of "persist.vendor.vek.feature" on a device that may evaluate WLAN quality.
constexpr int kFeatureSetWithWqe = 3;

constexpr CommandId kCommands[] = {
    REQUEST_INIT,
    REQUEST_UPDATE_WLAN_INFO,
    REQUEST_UPDATE_WWAN_INFO,
    REQUEST_UPDATE_DEFAULT_NETWORK_INFO,
    NOTIFY_WLAN_CONNECTIVITY_UP,
    NOTIFY_NETWORK_REQUEST_INFO,
    NOTIFY_WIFI_AP_INFO,
    NOTIFY_WIFI_P2P_INFO,
    VEK_NOTIFY_NAT_KEEP_ALIVE_RESULT,
    NOTIFY_WLAN_STATUS_PROFILE,
    NOTIFY_IMS_PROFILE_OVERRIDE_SETTING,
};

/// The newest record of `table`, or a fresh one when that is no `Table`.
template <typename Record, typename Table>
Record newestOf(VekResourceInfo* table) {
    Record record;
    if (auto* typed = dynamic_cast<Table*>(table)) {
        typed->getListResourceFromTable(1, &record);
    }
    return record;
}

template <typename Record>
bool isConnectedOn(const Record& network, std::string_view name) {
    return network.state == state_connected && (name == network.iface || name == network.ifaceV6);
}

}  // namespace

VekSrm* VekSrm::instancePtr = nullptr;
vek_rat_type VekSrm::defaultNetwork = rat_invalid;
bool VekSrm::isWwanDormant = true;
vek_rat_subtype VekSrm::_wwansubrat = subtype_unknown;

VekSrm::VekSrm(Vek& vek)
    : mSupplicant(std::make_unique<VekSupplicantWrapper>(vek.getCom(), *this)),
      wqeAllowed(atoi(readProperty("persist.vendor.vek.feature", "0").c_str()) ==
                 kFeatureSetWithWqe),
      wifiIface(VekUtils::getWifiIfaceDefName()) {
    VEK_LOGD("VekSrm Constructor called \n");
    if (instancePtr != nullptr) {
        VEK_LOGE("Trying to create another instance of VekSrm when one already exists");
    } else {
        instancePtr = this;
    }
    // Registrations that carry this address are those of an earlier resource manager, which
    // would otherwise pass for this one's and have every command handled twice.
    auto& commands = vek.getCommandDispatcher();
    for (const CommandId command : kCommands) {
        commands.deregEventCallback(command, processVekCmd, this);
        commands.regEventCallback(command, processVekCmd, this);
    }
}

// The command registrations stay in the main object's dispatcher, which goes after the resource
// manager. Left behind they only log a refusal: the handler refuses every one whose data is not
// the instance, and a resource manager built later at this address withdraws them before it
// registers. Only the instance itself gives the place up, so that a refused second one going away
// leaves the first serving.
VekSrm::~VekSrm() {
    if (instancePtr == this) {
        instancePtr = nullptr;
    }
}

VekSrm* VekSrm::getInstance() {
    if (instancePtr == nullptr) {
        VEK_LOGE("VekSrm is not initialzed. Cannot get instance pointer");
    }
    return instancePtr;
}

VekResourceInfo* VekSrm::selectTable(int type) {
    const std::pair<VekResourceType, VekResourceInfo*> tables[] = {
        {VEK_RESOURCE_WLAN, &mWlanTable},
        {VEK_RESOURCE_SOFTAP, &mSoftApTable},
        {VEK_RESOURCE_P2P, &mP2pTable},
        {VEK_RESOURCE_STATION, &mStationTable},
        {VEK_RESOURCE_WWAN, &mWwanTable},
        {VEK_RESOURCE_CONNECTED_WLAN, &mConnectedWlanTable},
        {VEK_RESOURCE_CONNECTED_WWAN, &mConnectedWwanTable},
    };
    for (const auto& [tableType, table] : tables) {
        if (tableType == type) {
            currentTable = table;
            return table;
        }
    }
    VEK_LOGE("SRM has no table of resource type %d", type);
    return nullptr;
}

int VekSrm::putResourceInfo(int type, const void* record) {
    VekResourceInfo* table = selectTable(type);
    return table != nullptr ? table->putResourceToTable(record) : VEK_RET_ERROR;
}

int VekSrm::getListResourceInfo(int n, int type, void* out) {
    VekResourceInfo* table = selectTable(type);
    return table != nullptr ? table->getListResourceFromTable(n, out) : VEK_RET_ERROR;
}

_Wlan VekSrm::getWlanInfo(VekResourceType type) {
    return newestOf<_Wlan, VekWlanInfo>(selectTable(type));
}

_Wwan VekSrm::getWwanInfo(VekResourceType type) {
    return newestOf<_Wwan, VekWwanInfo>(selectTable(type));
}

int VekSrm::updateWlanScanResults(const void* scanInput) {
    VEK_LOGD("updateWlanScanResults called\n");
    currentTable = &mWlanTable;
    return mWlanTable.updateScanList(scanInput);
}

std::list<VekWlanScanListResourceType> VekSrm::getWlanScanResults() {
    VEK_LOGD("getWlanScanResults called\n");
    currentTable = &mWlanTable;
    return mWlanTable.getCurrentScanList();
}

bool VekSrm::isIfaceSelectable(const char* name) {
    if (name == nullptr || *name == '\0') {
        VEK_LOGE("interface name is NULL or empty");
        return false;
    }
    const _Wlan wlan = getWlanInfo();
    const _Wwan wwan = getWwanInfo();
    if (isConnectedOn(wlan, name) || isConnectedOn(wwan, name)) {
        VEK_LOGD("%s is a selectable interface", name);
        return true;
    }
    VEK_LOGD("%s is not a selectable interface", name);
    return false;
}

int VekSrm::getNumInterfacesAvailable() {
    const int wlanCount = getWlanInfo().state == state_connected ? 1 : 0;
    const int wwanCount = getWwanInfo().state == state_connected ? 1 : 0;
    return wlanCount + wwanCount;
}

int VekSrm::getCurrentBatteryLevel(uint32_t* level) {
    if (level == nullptr || currentTable == nullptr) {
        return VEK_RET_INVALID_DATA;
    }
    const bool isWlanTable = dynamic_cast<VekWlanInfo*>(currentTable) != nullptr;
    const int32_t value = isWlanTable ? newestOf<_Wlan, VekWlanInfo>(currentTable).rssi
                                      : newestOf<_Wwan, VekWwanInfo>(currentTable).rssi;
    if (value == kNoValue) {
        return VEK_RET_INVALID_DATA;
    }
    *level = static_cast<uint32_t>(value);
    return VEK_RET_OK;
}

void VekSrm::requestForPreciseSampling() {
    preciseSampling = true;
    dispatchEvent(SRM_PRECISE_SAMPLING_START_EVENT, nullptr);
}

void VekSrm::stopPreciseSampling() {
    preciseSampling = false;
    dispatchEvent(SRM_PRECISE_SAMPLING_STOP_EVENT, nullptr);
}

void VekSrm::startMonitorBssid() {
    mSupplicant->startMonitorBssidChange();
}

void VekSrm::stopMonitorBssid() {
    mSupplicant->stopMonitorBssidChange();
}

void VekSrm::bringUpNetwork(vek_rat_type rat, vek_slot_type slot) {
    VEK_LOGD("SRM received request to bring up net: %d on slot %d", rat, slot);
    const VekRatSlotType network = {rat, slot};
    VekCom::sendUnsolicitedMsgServer(REQUEST_BRING_RAT_UP, &network);
}

void VekSrm::tearDownNetwork(vek_rat_type rat, vek_slot_type slot) {
    VEK_LOGD("SRM received request to tear down net: %d on slot %d", rat, slot);
    const VekRatSlotType network = {rat, slot};
    VekCom::sendUnsolicitedMsgServer(REQUEST_BRING_RAT_DOWN, &network);
}
