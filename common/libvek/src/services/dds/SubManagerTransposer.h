// Between the clients' lists of preferences and the modem's form of them. Any thread.
#pragma once

#include <optional>

#include "services/dds/SubManagerImpl.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

/// Nothing when any of it is out of range or would not fit the modem's request. Of two entries
/// for one application, or for one carrier, the later one counts.
std::optional<SubManagerImpl::AppPreferences> transpose(
    const hidl_vec<SubscriptionConfig>& configs);

/// In the order of the names.
hidl_vec<SubscriptionConfig> transpose(const SubManagerImpl::AppPreferences& preferences);

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
