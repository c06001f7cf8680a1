// The life of the supplicant wrapper: its command and monitor connections.
#include "wlan/VekSupplicantWrapper.h"

#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"
#include "wpa/WpaCtrl.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr char kSupplicantFolder[] = "/data/vendor/wifi/wpa/sockets";
constexpr char kP2pPath[] = "/data/vendor/wifi/wpa/sockets/p2p0";
constexpr char kHostapdPathOfOrun[] = "/data/vendor/wifi/hostapd/ctrl/softap0";
constexpr char kHostapdPathOfOthers[] = "/data/vendor/wifi/hostapd/ctrl/wlan0";

constexpr const char* kCommandOpenFailures[SUPPLICANT_TYPE_COUNT] = {
    "wpa_wlan_ctrl_send_hdlr is Null - no supplicant connection",
    "wpa_p2p_ctrl_send_hdlr is Null - no supplicant connection",
    "wpa_sap_ctrl_send_hdlr is Null - no supplicant connection",
};

constexpr const char* kMonitorOpenFailures[SUPPLICANT_TYPE_COUNT] = {
    "wpa_wlan_ctrl_listen_hdlr is Null - no supplicant connection",
    "wpa_p2p_ctrl_listen_hdlr is Null - no supplicant connection",
    "wpa_sap_ctrl_listen_hdlr is Null - no supplicant connection",
};

constexpr supplicantType_t kMonitorSearchOrder[] = {SUPPLICANT_WLAN, SUPPLICANT_SAP,
                                                    SUPPLICANT_P2P};

wpa_ctrl* openStation(const char* iface) {
    const std::string path = std::string(kSupplicantFolder) + "/" + iface;
    return wpa_ctrl_open2(path.c_str(), kSupplicantFolder);
}

bool staysInItsFolder(std::string_view name) {
    return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

void logInvalidType(supplicantType_t type) {
    VEK_LOGE("Invalid suppType = %d", toInt(type));
}

}  // namespace

VekSupplicantWrapper::Connection VekSupplicantWrapper::wpa_wlan_ctrl_listen_hdlr;
VekSupplicantWrapper::Connection VekSupplicantWrapper::wpa_p2p_ctrl_listen_hdlr;
VekSupplicantWrapper::Connection VekSupplicantWrapper::wpa_sap_ctrl_listen_hdlr;
const char* VekSupplicantWrapper::hostapdCtrlPath = kHostapdPathOfOthers;

void VekSupplicantWrapper::ConnectionCloser::operator()(wpa_ctrl* connection) const {
    wpa_ctrl_close(connection);
}

VekSupplicantWrapper::VekSupplicantWrapper(VekCom& com, VekSrm& srm) : mCom(com), mSrm(srm) {
    VEK_LOGD("in VekSupplicantWrapper Constructor.");
    for (size_t type = 0; type < mPendingSwitches.size(); ++type) {
        mPendingSwitches[type].owner = this;
        mPendingSwitches[type].type = static_cast<supplicantType_t>(type);
    }
    const bool isOrun = VekUtils::getWlanChipsetType() == WLAN_CHIPSET_ORUN;
    hostapdCtrlPath = isOrun ? kHostapdPathOfOrun : kHostapdPathOfOthers;
    mSrm.regEventCallback(SRM_WLAN_STATE_CHANGE_EVENT, SrmEventHandler, this);
}

VekSupplicantWrapper::~VekSupplicantWrapper() {
    mSrm.deregEventCallback(SRM_WLAN_STATE_CHANGE_EVENT, SrmEventHandler);
    // The loop would otherwise go on calling this object, at a switch's deadline or a daemon's
    // event. No DETACH is sent: a daemon forgets a monitor that it can no longer reach.
    for (const supplicantType_t type : kMonitorSearchOrder) {
        forgetChanSwitch(type);
        if (Connection& monitor = monitorConnection(type); monitor && isMonitorStarted[type]) {
            mCom.removeComEventHandler(wpa_ctrl_get_fd(monitor.get()));
            monitor.reset();
        }
    }
}

bool VekSupplicantWrapper::connectToSupplicant(supplicantType_t type) {
    VEK_LOGV("connectToSupplicant: suppType = %d", toInt(type));
    if (!isValid(type)) {
        logInvalidType(type);
        return false;
    }
    Connection& connection = commandConnection(type);
    if (connection) {
        VEK_LOGD("Already connected to supplicant");
        return true;
    }

    if (type != SUPPLICANT_WLAN) {
        VEK_LOGD("connecting to supplicant on socket: %s", accessPointPath(type));
        connection.reset(wpa_ctrl_open(accessPointPath(type)));
    } else if (chooseWlanIface()) {
        connection.reset(openStation(wlanIface));
    } else {
        return false;
    }
    if (!connection) {
        VEK_LOGE("%s", kCommandOpenFailures[type]);
        return false;
    }

    VEK_LOGD("connected to supplicant successfully %d", isMonitorStarted.test(type));
    startMonitorWpaEvents(type);
    return true;
}

bool VekSupplicantWrapper::chooseWlanIface() {
    const _Wlan wlan = mSrm.getWlanInfo(VEK_RESOURCE_CONNECTED_WLAN);
    const std::string iface(textOf(wlan.ifaceV6[0] != '\0' ? wlan.ifaceV6 : wlan.iface));
    VEK_LOGD("connecting to supplicant on iface %s", iface.c_str());
    if (iface.empty()) {
        VEK_LOGE("Interface is Null - no supplicant connection");
        return false;
    }
    // The name comes from another process and becomes part of a path.
    if (!staysInItsFolder(iface)) {
        VEK_LOGE("Interface %s is invalid - no supplicant connection", iface.c_str());
        return false;
    }
    copyText(wlanIface, iface);
    return true;
}

bool VekSupplicantWrapper::disconnectFromSupplicant(supplicantType_t type) {
    VEK_LOGV("disconnectFromSupplicant: suppType = %d", toInt(type));
    if (!checkConnected(type)) {
        return false;
    }
    stopMonitorWpaEvents(type);
    commandConnection(type).reset();
    forgetChanSwitch(type);
    if (type == SUPPLICANT_WLAN) {
        copyText(wlanIface, "");
    }
    VEK_LOGD("disconnected to supplicant successfully");
    return true;
}

bool VekSupplicantWrapper::checkConnected(supplicantType_t type) {
    if (!isValid(type) || !commandConnection(type)) {
        VEK_LOGW("Not connected to supplicant yet");
        return false;
    }
    return true;
}

bool VekSupplicantWrapper::attachToSupplicant(supplicantType_t type) {
    VEK_LOGV("attachToSupplicant: suppType = %d", toInt(type));
    if (!isValid(type)) {
        logInvalidType(type);
        return false;
    }
    if (monitorConnection(type)) {
        VEK_LOGW("Already attached to supplicant.");
        return true;
    }
    Connection monitor(type == SUPPLICANT_WLAN ? openStation(mSrm.getWifiIfaceDefName())
                                               : wpa_ctrl_open(accessPointPath(type)));
    if (!monitor) {
        VEK_LOGE("%s", kMonitorOpenFailures[type]);
        return false;
    }
    if (wpa_ctrl_attach(monitor.get()) != 0) {
        VEK_LOGE("failed to attach to supplicant.");
        return false;
    }
    VEK_LOGD("successfully attach to supplicant.");
    monitorConnection(type) = std::move(monitor);
    return true;
}

void VekSupplicantWrapper::startMonitorWpaEvents(supplicantType_t type) {
    if (!isValid(type)) {
        logInvalidType(type);
        return;
    }
    if (isMonitorStarted[type]) {
        VEK_LOGW("already started wpa monitoring. return;");
        return;
    }
    if (!attachToSupplicant(type)) {
        VEK_LOGE("Error: attachToSupplicant");
        return;
    }
    const int fd = wpa_ctrl_get_fd(monitorConnection(type).get());
    VEK_LOGD("registering fd from start monitor wpa %d: com address: 0x%p", fd,
             static_cast<void*>(&mCom));
    if (!mCom.addComEventHandler(fd, monitorEventsCb, this, nullptr, EPOLLIN)) {
        VEK_LOGE("failed to addComEventHandler for wpa_ctrl");
        return;
    }
    isMonitorStarted.set(type);
    VEK_LOGD("successfully start monitor wpa. isMonitorStarted = %d", isMonitorStarted.test(type));
}

void VekSupplicantWrapper::stopMonitorWpaEvents(supplicantType_t type) {
    if (!isValid(type)) {
        logInvalidType(type);
        return;
    }
    Connection& monitor = monitorConnection(type);
    if (!monitor) {
        VEK_LOGW("wpa listen handle already NULL. return;");
        return;
    }
    mCom.removeComEventHandler(wpa_ctrl_get_fd(monitor.get()));
    if (wpa_ctrl_detach(monitor.get()) == 0) {
        VEK_LOGD("successfully detach from supplicant.");
    } else {
        VEK_LOGE("failed to detach from supplicant.");
    }
    // A dead daemon cannot be detached from, and its successor is only heard on a new connection.
    monitor.reset();
    isMonitorStarted.reset(type);
    if (type == SUPPLICANT_WLAN) {
        copyText(wlanIface, "");
    }
}

const char* VekSupplicantWrapper::accessPointPath(supplicantType_t type) {
    return type == SUPPLICANT_P2P ? kP2pPath : hostapdCtrlPath;
}

VekSupplicantWrapper::Connection& VekSupplicantWrapper::commandConnection(supplicantType_t type) {
    Connection* const byType[SUPPLICANT_TYPE_COUNT] = {
        &wpa_wlan_ctrl_send_hdlr, &wpa_p2p_ctrl_send_hdlr, &wpa_sap_ctrl_send_hdlr};
    return *byType[type];
}

VekSupplicantWrapper::Connection& VekSupplicantWrapper::monitorConnection(supplicantType_t type) {
    Connection* const byType[SUPPLICANT_TYPE_COUNT] = {
        &wpa_wlan_ctrl_listen_hdlr, &wpa_p2p_ctrl_listen_hdlr, &wpa_sap_ctrl_listen_hdlr};
    return *byType[type];
}

std::optional<supplicantType_t> VekSupplicantWrapper::findMonitor(int fd) {
    for (const supplicantType_t type : kMonitorSearchOrder) {
        const Connection& monitor = monitorConnection(type);
        if (monitor && wpa_ctrl_get_fd(monitor.get()) == fd) {
            return type;
        }
    }
    return std::nullopt;
}
