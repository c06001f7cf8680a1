#include "modem/VekUmoWds.h"

#include <mutex>

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_UMO;

/// Keeps a bind and the request that it is for together.
std::mutex gExchangeMutex;

using LatencyRequest = wds_set_data_low_latency_mode_req_msg_v01;

LatencyRequest levelRequest(wds_latency_level_type_enum_v01 uplink,
                            wds_latency_level_type_enum_v01 downlink,
                            bool enableConnectionExtension) {
    LatencyRequest req{};
    req.uplink_valid = kUmoTrue;
    req.uplink = uplink;
    req.downlink_valid = kUmoTrue;
    req.downlink = downlink;
    req.connection_extension_valid = kUmoTrue;
    req.connection_extension = enableConnectionExtension;
    return req;
}

LatencyRequest withPriority(LatencyRequest req, bool priority) {
    req.prioritize_default_data_valid = kUmoTrue;
    req.prioritize_default_data = priority;
    return req;
}

}  // namespace

VekUmoWds::VekUmoWds(VekCom& com) : VekUmoSvc(&wds_umo_idl_service_object_v01, com) {
    VEK_LOGD("VekUmoWds Xtor");
}

VekUmoWds::~VekUmoWds() {
    mClient.reset();
    VEK_LOGD("VekUmoWds D-Xtor");
}

void VekUmoWds::svcUp() {
    VEK_LOGD("a modem service is up, trying to initialize Wds client");
    if (createClient({"error get WDS service.",
                      "umo Wds client is already present, so skipping client initialization."})) {
        VEK_LOGD("UMO WDS Client initialized");
    }
}

void VekUmoWds::modemDown() {
    VEK_LOGD("modemDown");
    VEK_LOGD("release umo Wds client");
    VekUmoSvc::modemDown();
    VEK_LOGD("WDS:registerForUmoSvcUp");
    registerForUmoSvcUp();
}

void VekUmoWds::setLevel(wds_bind_subscription_enum_v01 subscription,
                         wds_latency_level_type_enum_v01 uplink,
                         wds_latency_level_type_enum_v01 downlink, bool enableConnectionExtension) {
    const std::lock_guard lock(gExchangeMutex);
    if (!isServiceUp()) {
        return;
    }
    bindToSubscription(subscription);
    VEK_LOGD("%s(): subId:%d, uplink: %d, downlink: %d, enableConnectionExtension: %d", __func__,
             subscription, uplink, downlink, enableConnectionExtension);
    if (!setDataLowLatencyLevel(levelRequest(uplink, downlink, enableConnectionExtension))) {
        VEK_LOGE("Failed to set level");
    }
    bindToSubscription(WDS_NO_SUBSCRIPTION);
}

void VekUmoWds::prioritizeDefaultDataSubscription(bool priority) {
    const std::lock_guard lock(gExchangeMutex);
    VEK_LOGD("%s(): priority: %d", __func__, priority);
    if (isServiceUp() && !setDataLowLatencyLevel(withPriority({}, priority))) {
        VEK_LOGE("Failed to set data priority");
    }
}

void VekUmoWds::resetLevelAndPriorityData(wds_bind_subscription_enum_v01 subscription,
                                          wds_latency_level_type_enum_v01 uplink,
                                          wds_latency_level_type_enum_v01 downlink, bool priority,
                                          bool enableConnectionExtension) {
    if (!isServiceUp()) {
        return;
    }
    bindToSubscription(subscription);
    if (!setDataLowLatencyLevel(
            withPriority(levelRequest(uplink, downlink, enableConnectionExtension), priority))) {
        VEK_LOGE("Failed to set data priority");
    }
    bindToSubscription(WDS_NO_SUBSCRIPTION);
}

bool VekUmoWds::bindToSubscription(wds_bind_subscription_enum_v01 subscription) {
    const UmoOutcome outcome =
        mClient.send(WDS_BIND_SUBSCRIPTION_REQ, wds_bind_subscription_req_msg_v01{subscription});
    if (!outcome.done()) {
        VEK_LOGE("Unable to bind to subscription,retCode: %d, result: %d subs: %d", outcome.retVal,
                 outcome.result, subscription);
        VEK_LOGE("Response error: %d", outcome.error);
        return false;
    }
    VEK_LOGD("Bound to subscription %d!", subscription);
    return true;
}

bool VekUmoWds::setDataLowLatencyLevel(const wds_set_data_low_latency_mode_req_msg_v01& req) {
    return exchange(
        WDS_SET_DATA_LOW_LATENCY_MODE_REQ, req, kUmoLongTimeoutMs,
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Error setting low latency mode err: %d", outcome.retVal);
        },
        [](const UmoOutcome& outcome) {
            VEK_LOGE("Unable to set low latency mode: %d, err: 0x%x", outcome.result,
                     outcome.error);
        },
        [] { VEK_LOGD("Set low latency level successfully"); });
}
