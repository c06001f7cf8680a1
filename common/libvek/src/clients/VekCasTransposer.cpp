/*
 * Checks and copies values between the clients' records and those of the client service.
 * Enumerations are tested against the accepted ranges and then converted by keepNumber, as both
 * sides use the same numbers. Record conversions chain these, so the first refusal ends them with
 * false and may leave the destination partly filled. Addresses are treated more mildly: one that
 * cannot be printed becomes empty text with a warning. No state is shared between calls.
 */
#include "clients/VekCasTransposer.h"

#include <arpa/inet.h>

#include "clients/KeepNumber.h"
#include "clients/VekServerTransposer.h"
#include "runtime/Text.h"
#include "runtime/VekMsg.h"

using namespace hal::api;
using namespace hal::constants;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

/// Clients know of no IWLAN.
constexpr bool isKnownToClients(Rat rat) {
    // Separate ranges rather than one span, so that values lying between them are refused. A new
    // value in the enumeration must be added here before it can pass in either direction.
    return isBetween(rat, Rat::WWAN, Rat::DEDICATED_6) || isBetween(rat, Rat::SOFTAP, Rat::P2P) ||
           isBetween(rat, Rat::ANY, Rat::NONE);
}

constexpr bool isKnownToClients(SubRat subRat) {
    return isBetween(subRat, SubRat::UNKNOWN, SubRat::HSPAP) || subRat == SubRat::LTE_CA ||
           isBetween(subRat, SubRat::WLAN_B, SubRat::WLAN_G);
}

/// Leaves `text` empty and answers false when the address cannot be printed.
bool printAddress(int family, const void* address, hal::hidl_string& text) {
    // Large enough for both families: IPv6 text takes up to 46 bytes with its terminator, IPv4
    // text 16.
    char buffer[INET6_ADDRSTRLEN];
    const bool isPrinted = inet_ntop(family, address, buffer, sizeof buffer) != nullptr;
    text = isPrinted ? buffer : "";
    return isPrinted;
}

void printDnsServers(const CasWlanNetConfigType& source, WlanNetConfigInfo& destination) {
    constexpr int kCount = CasWlanNetConfigType::kDnsPerFamily;
    // Sized first and filled by index, so a server that cannot be printed leaves an empty entry
    // and the others keep their positions. An unset address is no failure: it prints as 0.0.0.0.
    destination.ipV4Dns.resize(kCount);
    for (int index = 0; index < kCount; ++index) {
        if (!printAddress(AF_INET, &source.ipV4Dns[index], destination.ipV4Dns[index])) {
            VEK_LOGW("failed to convert ip4dns[%d] from binary to text", index);
        }
    }
    destination.ipV6Dns.resize(kCount);
    for (int index = 0; index < kCount; ++index) {
        if (!printAddress(AF_INET6, &source.ipV6Dns[index], destination.ipV6Dns[index])) {
            VEK_LOGW("failed to convert ip6dns[%d] from binary to text", index);
        }
    }
}

}  // namespace

bool VekCasTransposer::transpose(Rat source, vek_rat_type& destination) {
    if (isKnownToClients(source)) {
        return keepNumber(source, destination);
    }
    // The destination gets a defined value even on refusal, but only the return value tells that
    // it is a fallback.
    destination = rat_invalid;
    VEK_LOGE("Error: Invalid Rat %d", toInt(source));
    return false;
}

bool VekCasTransposer::transpose(Slot source, vek_slot_type& destination) {
    if (isBetween(source, Slot::UNSPECIFIED, Slot::THIRD)) {
        return keepNumber(source, destination);
    }
    destination = slot_unspecified;
    VEK_LOGE("Error: Invalid slot type %d", toInt(source));
    return false;
}

bool VekCasTransposer::transpose(const ProfileInfo& source, CliProfileInfo& destination) {
    // Cuts the name at the first NUL: "ab\0cd" becomes "ab", and without a NUL, find gives npos
    // and substr keeps everything. The name is later passed on as a C string, which ends there
    // too, so the topic in the callback map and the name that the client service sees stay the
    // same.
    destination.profileName = source.profileName.substr(0, source.profileName.find('\0'));
    return true;
}

bool VekCasTransposer::transpose(const NetRequestInfo& source, CliNetRequestInfo& destination) {
    // A refused rat ends the conversion, and the slot is then not written.
    return transpose(source.rat, destination.rat) && transpose(source.slot, destination.slot);
}

bool VekCasTransposer::transpose(HoxNetType source, Rat& destination) {
    // The source is a plain number and is cast only to reuse the range check. Here rat_invalid is
    // an accepted value and answers true, whereas the fallback below answers false.
    if (isKnownToClients(static_cast<Rat>(source)) || source == rat_invalid) {
        return keepNumber(source, destination);
    }
    destination = Rat::INVALID;
    VEK_LOGE("Error: Invalid Rat type %d", source);
    return false;
}

bool VekCasTransposer::transpose(HoxNetSubtype source, SubRat& destination) {
    if (isKnownToClients(static_cast<SubRat>(source))) {
        return keepNumber(source, destination);
    }
    destination = SubRat::UNKNOWN;
    VEK_LOGE("Error: Invalid Rat Sub type %d", source);
    return false;
}

bool VekCasTransposer::transpose(HoxSimSlotIdxType source, Slot& destination) {
    return VekServerTransposer::transpose(source, destination);
}

bool VekCasTransposer::transpose(vek_network_state_enum_type source, NetworkState& destination) {
    if (isBetween(source, state_connecting, state_unknown)) {
        return keepNumber(source, destination);
    }
    // Nothing is written on refusal, unlike for Rat and SubRat, so the destination keeps what the
    // caller had in it.
    VEK_LOGE("Error: Invalid Network state %d", source);
    return false;
}

bool VekCasTransposer::transpose(VekWQEQuality source, WQEQuality& destination) {
    if (isBetween(source, WLAN_QUALITY_UNKNOWN, WLAN_QUALITY_GOOD)) {
        return keepNumber(source, destination);
    }
    destination = WQEQuality::UNKNOWN;
    VEK_LOGE("Error: Invalid WQEQuality %d", source);
    return false;
}

bool VekCasTransposer::transpose(VekWQEResultReason source, WQEResultReason& destination) {
    if (isBetween(source, WQE_RESULT_NONE, WQE_RESULT_CONCLUDED_TQE_FAILED)) {
        return keepNumber(source, destination);
    }
    destination = WQEResultReason::NONE;
    VEK_LOGE("Error: Invalid wqeResultReason %d", source);
    return false;
}

bool VekCasTransposer::transpose(const WqeResult& source, WqeResultInfo& destination) {
    return transpose(source.quality, destination.quality) &&
           transpose(source.reason, destination.reason);
}

bool VekCasTransposer::transpose(const HoxNetTypeStruct& source, NetTypeInfo& destination) {
    return transpose(source.netType, destination.rat) &&
           transpose(source.subtype, destination.subRat) &&
           transpose(source.secondSubtype, destination.secondSubRat) &&
           transpose(source.slot, destination.slot);
}

bool VekCasTransposer::transpose(const HoxNetConfigType& source, NetCfgInfo& destination) {
    if (!transpose(source.type, destination.type)) {
        return false;
    }
    // Only the type can refuse the record. A network may lack an address of one family, so a
    // failed print leaves that text empty and the rest is still delivered.
    if (!printAddress(AF_INET, &source.ipV4Addr, destination.ipV4Addr)) {
        VEK_LOGW("failed to convert ipv4");
    }
    if (!printAddress(AF_INET6, &source.ipV6Addr, destination.ipV6Addr)) {
        VEK_LOGW("failed to convert ipv6");
    }
    destination.mtu = source.mtu;
    // The source flags are numbers; any value but 0 counts as true.
    destination.isDefault = source.isDefault != 0;
    destination.netHdl = source.netHdl;
    destination.isConnected = source.isConnected != 0;
    return true;
}

bool VekCasTransposer::transpose(const HoxNetConfigType& source, NetCfgInfo& destination,
                                 bool isChange) {
    // Set here because the overload without the flag does not touch it.
    destination.isChange = isChange;
    return transpose(source, destination);
}

bool VekCasTransposer::transpose(const CasWwanNetConfigType& source, WwanNetConfigInfo& destination,
                                 bool isChange) {
    if (!transpose(source.netConfig, destination.netCfg)) {
        return false;
    }
    destination.netCfg.isChange = isChange;
    return true;
}

bool VekCasTransposer::transpose(const CasWlanNetConfigType& source, WlanNetConfigInfo& destination,
                                 bool isChange) {
    destination.profileType = textOf(source.profileType);
    if (!transpose(source.netConfig, destination.netCfg)) {
        return false;
    }
    destination.bssid = textOf(source.bssid);
    destination.ssid = textOf(source.ssid);
    printDnsServers(source, destination);
    // State and quality are checked last, when the texts and addresses are already written. A
    // refusal still voids the whole record, so the caller must go by the answer and not by the
    // filled fields.
    if (!transpose(source.state, destination.state) ||
        !transpose(source.wqeResult, destination.wqeResult)) {
        return false;
    }
    destination.netCfg.isChange = isChange;
    return true;
}
