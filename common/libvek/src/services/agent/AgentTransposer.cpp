#include "services/agent/AgentTransposer.h"

#include <utility>

#include "runtime/VekMsg.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr std::pair<ServiceType, VekUmo::vek_umo_enum_type> kServices[] = {
    {ServiceType::DPM, VekUmo::VEK_UMO_DPM},     {ServiceType::DMS, VekUmo::VEK_UMO_DMS},
    {ServiceType::DSD, VekUmo::VEK_UMO_DSD},     {ServiceType::WDS, VekUmo::VEK_UMO_WDS},
    {ServiceType::VOICE, VekUmo::VEK_UMO_VOICE},
};

constexpr std::pair<StatusCode, UmoResponse::StatusCode> kStatuses[] = {
    {StatusCode::OK, UmoResponse::StatusCode::DONE},
    {StatusCode::NOT_SUPPORTED, UmoResponse::StatusCode::NOT_SUPPORTED},
    {StatusCode::FAILED, UmoResponse::StatusCode::SEND_FAILED},
};

/// The `Wanted` half of the row whose other half is `value`.
template <typename Wanted, typename Value, typename Table>
std::optional<Wanted> counterpartOf(Value value, const Table& table) {
    for (const auto& row : table) {
        if (std::get<Value>(row) == value) {
            return std::get<Wanted>(row);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<VekUmo::vek_umo_enum_type> transpose(ServiceType service) {
    const auto type = counterpartOf<VekUmo::vek_umo_enum_type>(service, kServices);
    if (service == ServiceType::AUTH) {
        VEK_LOGE("Service AUTH is not supported in vekd");
    } else if (!type) {
        VEK_LOGE("Error: Invalid ServiceType %d", toInt(service));
    }
    return type;
}

std::optional<ServiceType> transpose(VekUmo::vek_umo_enum_type type) {
    const auto service = counterpartOf<ServiceType>(type, kServices);
    if (!service) {
        VEK_LOGE("Error: Invalid vek_umo_enum_type %d", toInt(type));
    }
    return service;
}

std::optional<StatusCode> transpose(UmoResponse::StatusCode status) {
    return counterpartOf<StatusCode>(status, kStatuses);
}

SubscriptionType transpose(SubscriptionId subscription) {
    return subscription <= SubscriptionId::TERTIARY ? static_cast<SubscriptionType>(subscription)
                                                    : SUBSCRIPTION_DEFAULT;
}

}  // namespace vendor::ulv::hardware::data::umo::V1_0
