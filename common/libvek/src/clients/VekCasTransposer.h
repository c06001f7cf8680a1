#pragma once

#include <string>

#include "clients/CasRecords.h"
#include "packages/VekInternalApi.h"
#include "runtime/HalNames.h"

struct CliProfileInfo {
    std::string profileName;
};

using CliNetRequestInfo = HoxNetworkRequestStruct;

/// Converts between the records of the internal API and those of the client service. A conversion
/// logs a value that it refuses and answers false; its result must then not be used. Any thread.
class VekCasTransposer {
public:
    // From a client.

    static bool transpose(hal::constants::Rat source, vek_rat_type& destination);
    static bool transpose(hal::constants::Slot source, vek_slot_type& destination);
    static bool transpose(const hal::api::ProfileInfo& source, CliProfileInfo& destination);
    static bool transpose(const hal::constants::NetRequestInfo& source,
                          CliNetRequestInfo& destination);

    // To a client.

    static bool transpose(HoxNetType source, hal::constants::Rat& destination);
    static bool transpose(HoxNetSubtype source, hal::constants::SubRat& destination);
    static bool transpose(HoxSimSlotIdxType source, hal::constants::Slot& destination);
    static bool transpose(vek_network_state_enum_type source,
                          hal::constants::NetworkState& destination);
    static bool transpose(VekWQEQuality source, hal::api::WQEQuality& destination);
    static bool transpose(VekWQEResultReason source, hal::constants::WQEResultReason& destination);
    static bool transpose(const WqeResult& source, hal::api::WqeResultInfo& destination);
    static bool transpose(const HoxNetTypeStruct& source, hal::api::NetTypeInfo& destination);
    static bool transpose(const HoxNetConfigType& source, hal::api::NetCfgInfo& destination);

    /// `isChange` is false for the replay of cached state.
    static bool transpose(const HoxNetConfigType& source, hal::api::NetCfgInfo& destination,
                          bool isChange);
    static bool transpose(const CasWwanNetConfigType& source,
                          hal::api::WwanNetConfigInfo& destination, bool isChange);
    static bool transpose(const CasWlanNetConfigType& source,
                          hal::api::WlanNetConfigInfo& destination, bool isChange);
};
