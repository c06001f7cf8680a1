#include "clients/VekServerTransposer.h"

#include "runtime/Text.h"
#include "runtime/VekMsg.h"

using namespace hal::server;
using hal::hidl_string;
using hal::hidl_vec;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

template <size_t Width>
void copyOrWarn(char (&field)[Width], const hidl_string& text, const char* warning) {
    if (!copyText(field, text)) {
        VEK_LOGW("%s", warning);
    }
}

/// The status records keep their RAT as a plain number.
bool transposeType(Rat source, int32_t& type) {
    vek_rat_type rat = rat_invalid;
    const bool valid = VekServerTransposer::transpose(source, rat);
    type = rat;
    return valid;
}

/// The texts that the WLAN and the WWAN status have in common.
template <typename Report, typename Record>
void copyLinkTexts(const Report& source, const hidl_string& timeStamp, Record& destination) {
    copyOrWarn(destination.ipAddr, source.ipAddr, "ipAddr is too long. Truncated!");
    copyOrWarn(destination.iface, source.iface, "iface is too long. Truncated!");
    copyOrWarn(destination.ipAddrV6, source.ipAddrV6, "ipAddrV6 is too long. Truncated!");
    copyOrWarn(destination.ifaceV6, source.ifaceV6, "ifaceV6 is too long. Truncated!");
    copyOrWarn(destination.timeStamp, timeStamp, "timeStamp is too long. Truncated!");
}

void copyDnsServers(const hidl_vec<hidl_string>& servers, _WlanInfo& destination) {
    for (size_t index = 0; index < std::min(servers.size(), kDnsServerCount); ++index) {
        if (!copyText(destination.dnsAddrs[index], servers[index])) {
            VEK_LOGW("dnsInfo[%d] is too long. Truncated!", toInt(index));
        }
    }
}

}  // namespace

bool VekServerTransposer::transpose(const WlanInfo& source, const hidl_string& timeStamp,
                                    _WlanInfo& destination) {
    if (!transposeType(source.type, destination.type) ||
        !transpose(source.state, destination.state)) {
        return false;
    }
    destination.rssi = source.rssi;
    destination.netHdl = source.netHdl;
    destination.isAndroidValidated = source.isAndroidValidated;
    if (!transpose(source.freqBand, destination.freqBand) ||
        !transpose(source.wifiSwitchState, destination.wifiSwitchState)) {
        return false;
    }
    copyOrWarn(destination.ssid, source.ssid, "ssid is too long. Truncated!");
    copyOrWarn(destination.bssid, source.bssid, "bssid is too long. Truncated!");
    copyLinkTexts(source, timeStamp, destination);
    copyDnsServers(source.dnsAddresses, destination);
    copyOrWarn(destination.countryCode, source.countryCode, "countryCode is too long. Truncated!");
    return true;
}

bool VekServerTransposer::transpose(const WwanInfo& source, const hidl_string& timeStamp,
                                    _WwanInfo& destination) {
    if (!transposeType(source.type, destination.type) ||
        !transpose(source.state, destination.state) || !transpose(source.slot, destination.slot)) {
        return false;
    }
    destination.rssi = source.rssi;
    destination.roaming = source.roaming;
    if (!transpose(source.subRat, destination.subrat)) {
        return false;
    }
    destination.netHdl = source.netHdl;
    copyLinkTexts(source, timeStamp, destination);
    copyOrWarn(destination.mccMnc, source.mccMnc, "mccMnc is too long. Truncated!");
    return true;
}

bool VekServerTransposer::transpose(const RatInfo& source, _ratInfo& destination) {
    if (!transpose(source.rat, destination.rat)) {
        return false;
    }
    destination.netHdl = source.netHdl;
    if (!transpose(source.state, destination.state) || !transpose(source.slot, destination.slot)) {
        return false;
    }
    copyOrWarn(destination.ipV4Addr, source.ipV4Addr, "ipV4Addr is too long. Truncated!");
    copyOrWarn(destination.ipV6Addr, source.ipV6Addr, "ipV6Addr is too long. Truncated!");
    copyOrWarn(destination.iface, source.iface, "iface is too long. Truncated!");
    copyOrWarn(destination.ifaceV6, source.ifaceV6, "ifaceV6 is too long. Truncated!");
    return true;
}

bool VekServerTransposer::transpose(const RatInfo& source, NetRequestStatus status,
                                    _ratInfo& destination) {
    return transpose(status, destination.errorCause) && transpose(source, destination);
}

bool VekServerTransposer::transpose(const DefaultNetwork& source, _DefaultNetwork& destination) {
    return transpose(source.rat, destination.rat);
}

bool VekServerTransposer::transpose(const WlanConnectionInfo& source,
                                    _VekWlanFamType& destination) {
    if (!transpose(source.family, destination.family)) {
        return false;
    }
    destination.isAndroidValidated = source.isAndroidValidated;
    return true;
}

bool VekServerTransposer::transpose(const WifiApInfo& source, VekWifiApInfoType& destination) {
    destination.currState = source.currState;
    destination.prevState = source.prevState;
    return true;
}

bool VekServerTransposer::transpose(const WifiP2pInfo& source, VekWifiP2pInfoType& destination) {
    destination.currState = source.currState;
    return true;
}

bool VekServerTransposer::transpose(const ProfileOverride& source,
                                    _IMSProfileOverrideSetting& destination) {
    destination.isOverrideSet = source.isOverrideSet;
    return true;
}

bool VekServerTransposer::transpose(const NatKeepAliveResult& source,
                                    VekNatKeepAliveResultInfo& destination) {
    destination.subscription = source.subscription;
    return transpose(source.code, destination.result);
}

bool VekServerTransposer::transpose(const ProfileWlanStatus& source,
                                    VekProfileWlanStatus& destination) {
    copyOrWarn(destination.profile, source.profile, "profile is too long. Truncated!");
    transpose(source.state, destination.state);
    transpose(source.reason, destination.reason);
    return true;
}

bool VekServerTransposer::transpose(const VekRatSlotType& source, NetRequestInfo& destination) {
    return transpose(source.rat, destination.rat) && transpose(source.slot, destination.slot);
}

bool VekServerTransposer::transpose(const VekRssiOffloadInfo& source, RssiOffloadMsg& destination) {
    destination.profile = textOf(source.profileType);
    destination.operatorName = textOf(source.operatorName);
    destination.high = source.high;
    destination.low = source.low;
    return true;
}

bool VekServerTransposer::transpose(const VekNatKeepAliveRequestInfo& source,
                                    NatKeepAliveRequestMsg& destination) {
    destination.timer = source.timer;
    destination.srcPort = source.srcPort;
    destination.dstPort = source.dstPort;
    destination.destIp = textOf(source.destIp);
    destination.subscription = source.subscription;
    return true;
}

bool VekServerTransposer::transpose(const VekStopNatKeepAliveRequestInfo& source,
                                    NatKeepAliveRequestMsg& destination) {
    destination.subscription = source.subscription;
    return true;
}
