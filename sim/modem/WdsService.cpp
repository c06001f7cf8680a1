/*
 * Answers the requests of a simulated modem service. One request ties a client to a subscription,
 * another stores latency settings under the subscription that it carries, and the rest are refused
 * as not supported. The getters read the stored settings under the lock from the base class, until
 * forget() clears them.
 */
#include "sim/modem/WdsService.h"

#include "umo/WdsRecords.h"

namespace sim {

WdsService::WdsService() : ModemService(wds_umo_idl_service_object_v01) {}

std::optional<WdsService::Latency> WdsService::latencyOf(uint32_t subscription) const {
    const auto guard = lock();
    const auto entry = mLatencies.find(subscription);
    return entry != mLatencies.end() ? std::optional(entry->second) : std::nullopt;
}

bool WdsService::prioritizesDefaultData() const {
    const auto guard = lock();
    return mPrioritizesDefaultData;
}

Bytes WdsService::answer(const ModemRequest& request) {
    switch (request.messageId) {
        case WDS_BIND_SUBSCRIPTION_REQ: {
            const uint32_t wanted =
                recordOf<wds_bind_subscription_req_msg_v01>(request.bytes).subscription;
            bind(request.client,
                 wanted != WDS_NO_SUBSCRIPTION ? std::optional(wanted) : std::nullopt);
            return {};
        }
        case WDS_SET_DATA_LOW_LATENCY_MODE_REQ:
            setLatency(request);
            return {};
        default:
            return refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
}

void WdsService::setLatency(const ModemRequest& request) {
    const auto mode = recordOf<wds_set_data_low_latency_mode_req_msg_v01>(request.bytes);
    // A request without a subscription files its settings under WDS_NO_SUBSCRIPTION, so
    // latencyOf() finds them under that key alone.
    const uint32_t subscription = request.subscription.value_or(WDS_NO_SUBSCRIPTION);
    // Fields not marked valid keep their earlier values. A first request with just an uplink
    // creates an entry whose downlink is 0.
    if (mode.uplink_valid) {
        mLatencies[subscription].uplink = mode.uplink;
    }
    if (mode.downlink_valid) {
        mLatencies[subscription].downlink = mode.downlink;
    }
    if (mode.connection_extension_valid) {
        mLatencies[subscription].connectionExtension = mode.connection_extension;
    }
    if (mode.prioritize_default_data_valid) {
        mPrioritizesDefaultData = mode.prioritize_default_data;
    }
}

void WdsService::forget() {
    mLatencies.clear();
    mPrioritizesDefaultData = false;
}

}  // namespace sim
