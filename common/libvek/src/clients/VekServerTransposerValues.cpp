// The conversions of single values, in both directions.
#include "clients/KeepNumber.h"
#include "clients/VekServerTransposer.h"
#include "runtime/VekMsg.h"

using namespace hal::server;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

constexpr bool isKnown(Rat rat) {
    return isBetween(rat, Rat::WWAN, Rat::DEDICATED_6) || isBetween(rat, Rat::SOFTAP, Rat::IWLAN) ||
           isBetween(rat, Rat::ANY, Rat::NONE);
}

constexpr bool isKnown(SubRat subRat) {
    return isBetween(subRat, SubRat::UNKNOWN, SubRat::NR) ||
           isBetween(subRat, SubRat::WLAN_B, SubRat::WLAN_G);
}

constexpr bool isKnown(NatKeepAliveResultCode code) {
    using Code = NatKeepAliveResultCode;
    return code == Code::SUCCESS ||
           isBetween(code, Code::INVALID_INTERVAL, Code::INVALID_NETWORK) ||
           isBetween(code, Code::HARDWARE_ERROR, Code::HARDWARE_UNSUPPORTED);
}

}  // namespace

bool VekServerTransposer::transpose(Rat source, vek_rat_type& destination) {
    if (isKnown(source)) {
        return keepNumber(source, destination);
    }
    destination = rat_invalid;
    VEK_LOGE("Error: Invalid Rat %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(SubRat source, vek_rat_subtype& destination) {
    if (isKnown(source)) {
        return keepNumber(source, destination);
    }
    VEK_LOGE("Error: Invalid rat sub %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(Slot source, vek_slot_type& destination) {
    if (isBetween(source, Slot::UNSPECIFIED, Slot::THIRD)) {
        return keepNumber(source, destination);
    }
    destination = slot_unspecified;
    VEK_LOGE("Error: Invalid slot %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(NetworkState source, vek_network_state_enum_type& destination) {
    if (isBetween(source, NetworkState::CONNECTING, NetworkState::UNKNOWN)) {
        return keepNumber(source, destination);
    }
    VEK_LOGE("Error: Invalid Network state %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(NetRequestStatus source, vek_bringuperror_type& destination) {
    if (isBetween(source, NetRequestStatus::SUCCESS, NetRequestStatus::FAILURE)) {
        return keepNumber(source, destination);
    }
    destination = bringup_unknown;
    VEK_LOGE("Error: Invalid BringupErrorType %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(WQEResultReason source, VekWQEResultReason& destination) {
    if (isBetween(source, WQEResultReason::NONE, WQEResultReason::CONCLUDED_TQE_FAILED)) {
        return keepNumber(source, destination);
    }
    destination = WQE_RESULT_NONE;
    VEK_LOGE("Error: Invalid WQEResultReason %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(IPFamily source, vek_ip_family_type& destination) {
    if (isBetween(source, IPFamily::NONE, IPFamily::V4_V6)) {
        return keepNumber(source, destination);
    }
    VEK_LOGE("Error: Invalid IPFamily %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(FreqBand source, VekFreqBand& destination) {
    if (isBetween(source, FreqBand::BAND_2_4GHZ, FreqBand::BAND_5GHZ)) {
        return keepNumber(source, destination);
    }
    destination = VEK_BAND_INVALID;
    VEK_LOGE("Error: Invalid FreqBand %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(WifiSwitchState source, VekWifiSwitchState& destination) {
    if (isBetween(source, WifiSwitchState::UNKNOWN, WifiSwitchState::ENABLED)) {
        return keepNumber(source, destination);
    }
    destination = VEK_WIFI_SWITCH_UNKNOWN;
    VEK_LOGE("Error: Invalid WifiSwitchState %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(NatKeepAliveResultCode source, int32_t& destination) {
    if (isKnown(source)) {
        return keepNumber(source, destination);
    }
    VEK_LOGE("Error: Invalid NatKeepAliveResultType %d", toInt(source));
    return false;
}

bool VekServerTransposer::transpose(vek_rat_type source, Rat& destination) {
    if (isKnown(static_cast<Rat>(source))) {
        return keepNumber(source, destination);
    }
    destination = Rat::INVALID;
    VEK_LOGE("Error: Invalid RatType %d", source);
    return false;
}

bool VekServerTransposer::transpose(vek_slot_type source, Slot& destination) {
    if (isBetween(source, slot_unspecified, slot_third)) {
        return keepNumber(source, destination);
    }
    destination = Slot::UNSPECIFIED;
    VEK_LOGE("Error: Invalid slot type %d", source);
    return false;
}

bool VekServerTransposer::transpose(ImsRegStatusType source, ImsRegistrationStatus& destination) {
    if (isBetween(source, IMS_NOT_REGISTERED, IMS_REGISTERED)) {
        return keepNumber(source, destination.status);
    }
    destination.status = IMS_NOT_REGISTERED;
    VEK_LOGE("Error: ImsRegStatusType type %d", source);
    return false;
}
