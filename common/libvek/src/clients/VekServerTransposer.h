#pragma once

#include "network/VekCommandRecords.h"
#include "network/VekMessageRecords.h"
#include "packages/VekInternalServer.h"
#include "runtime/HalNames.h"

/// Converts between the records of the internal server interface and the library's own.
///
/// A valid value keeps its number. Any other is logged and makes the answer false, and the
/// destination must then not be used. Text that is too long is cut, with a warning. Any thread.
class VekServerTransposer {
public:
    // Values from the framework.

    static bool transpose(hal::constants::Rat source, vek_rat_type& destination);
    static bool transpose(hal::constants::SubRat source, vek_rat_subtype& destination);
    static bool transpose(hal::constants::Slot source, vek_slot_type& destination);
    static bool transpose(hal::constants::NetworkState source,
                          vek_network_state_enum_type& destination);
    static bool transpose(hal::constants::NetRequestStatus source,
                          vek_bringuperror_type& destination);
    static bool transpose(hal::constants::WQEResultReason source, VekWQEResultReason& destination);
    static bool transpose(hal::server::IPFamily source, vek_ip_family_type& destination);
    static bool transpose(hal::server::FreqBand source, VekFreqBand& destination);
    static bool transpose(hal::server::WifiSwitchState source, VekWifiSwitchState& destination);
    static bool transpose(hal::server::NatKeepAliveResultCode source, int32_t& destination);

    // Reports from the framework. Fields that a report does not carry stay as they are.

    static bool transpose(const hal::server::WlanInfo& source, const hal::hidl_string& timeStamp,
                          _WlanInfo& destination);
    static bool transpose(const hal::server::WwanInfo& source, const hal::hidl_string& timeStamp,
                          _WwanInfo& destination);
    static bool transpose(const hal::server::RatInfo& source, _ratInfo& destination);
    static bool transpose(const hal::server::RatInfo& source,
                          hal::constants::NetRequestStatus status, _ratInfo& destination);
    static bool transpose(const hal::server::DefaultNetwork& source, _DefaultNetwork& destination);
    static bool transpose(const hal::server::WlanConnectionInfo& source,
                          _VekWlanFamType& destination);
    static bool transpose(const hal::server::WifiApInfo& source, VekWifiApInfoType& destination);
    static bool transpose(const hal::server::WifiP2pInfo& source, VekWifiP2pInfoType& destination);
    static bool transpose(const hal::server::ProfileOverride& source,
                          _IMSProfileOverrideSetting& destination);
    static bool transpose(const hal::server::NatKeepAliveResult& source,
                          VekNatKeepAliveResultInfo& destination);
    /// Always true: a bad state is left out, and a bad reason becomes WQE_RESULT_NONE.
    static bool transpose(const hal::server::ProfileWlanStatus& source,
                          VekProfileWlanStatus& destination);

    // Values for the framework.

    static bool transpose(vek_rat_type source, hal::constants::Rat& destination);
    static bool transpose(vek_slot_type source, hal::constants::Slot& destination);
    static bool transpose(ImsRegStatusType source, hal::server::ImsRegistrationStatus& destination);

    // Requests to the framework.

    static bool transpose(const VekRatSlotType& source,
                          hal::constants::NetRequestInfo& destination);
    static bool transpose(const VekRssiOffloadInfo& source,
                          hal::server::RssiOffloadMsg& destination);
    static bool transpose(const VekNatKeepAliveRequestInfo& source,
                          hal::server::NatKeepAliveRequestMsg& destination);
    static bool transpose(const VekStopNatKeepAliveRequestInfo& source,
                          hal::server::NatKeepAliveRequestMsg& destination);
};
