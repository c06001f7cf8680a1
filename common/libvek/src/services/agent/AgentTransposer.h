// Between the agent's vocabulary and the modem interface's. A value without a counterpart gives
// nothing. Any thread.
#pragma once

#include <optional>

#include "modem/VekUmo.h"
#include "packages/UmoAgent.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {

std::optional<VekUmo::vek_umo_enum_type> transpose(ServiceType service);
std::optional<ServiceType> transpose(VekUmo::vek_umo_enum_type type);
std::optional<StatusCode> transpose(UmoResponse::StatusCode status);

/// An unknown subscription counts as the default one.
SubscriptionType transpose(SubscriptionId subscription);

}  // namespace vendor::ulv::hardware::data::umo::V1_0
