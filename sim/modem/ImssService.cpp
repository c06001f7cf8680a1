#include "sim/modem/ImssService.h"

#include <utility>

namespace sim {
namespace {

constexpr uint32_t kSegmentOutOfOrder = 1;

}  // namespace

ImssService::ImssService() : ModemService(imss_umo_idl_service_object_v01) {}

void ImssService::setVerdict(std::optional<int32_t> status) {
    const auto guard = lock();
    mVerdict = status;
}

void ImssService::sendVerdict(uint32_t subscription, uint8_t token, int32_t status) {
    indicate(IMSS_CONFIG_STATUS_IND, bytesOf(ims_settings_config_status_ind_msg_v01{token, status}),
             subscription);
}

std::optional<ImssService::Document> ImssService::document(uint32_t subscription) const {
    const auto guard = lock();
    const auto entry = mSubscriptionState.find(subscription);
    return entry != mSubscriptionState.end() ? entry->second.document : std::nullopt;
}

void ImssService::change(uint32_t subscription, imss_message_id_v01 setMessage,
                         const Bytes& record) {
    const auto guard = lock();
    for (const ImssGroup& group : imssGroups()) {
        if (group.setMessage == static_cast<uint32_t>(setMessage)) {
            apply(subscription, group, record);
        }
    }
}

Bytes ImssService::answer(const ModemRequest& request) {
    switch (request.messageId) {
        case IMSS_GET_CARRIER_CONFIG:
            return describeCarrierConfig();
        case IMSS_BIND_SUBSCRIPTION:
            bind(request.client,
                 recordOf<ims_settings_bind_subscription_req_msg_v01>(request.bytes).subscription);
            return {};
        default:
            return request.subscription ? answerForSubscription(*request.subscription, request)
                                        : refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
}

void ImssService::forget() {
    mSubscriptionState.clear();
}

Bytes ImssService::describeCarrierConfig() {
    ims_settings_get_carrier_config_rsp_msg_v01 response{};
    response.data_valid = kUmoTrue;
    response.data_len = IMSS_CARRIER_CONFIG_FLAG_BYTE + 1;
    response.data[IMSS_CARRIER_CONFIG_FLAG_BYTE] = IMSS_CARRIER_CONFIG_FLAG;
    return bytesOf(response);
}

Bytes ImssService::answerForSubscription(uint32_t subscription, const ModemRequest& request) {
    if (request.messageId == IMSS_REGISTER_INDICATIONS) {
        watch(subscription, request);
        return {};
    }
    if (request.messageId == IMSS_SET_NEW_CARRIER_CONFIG) {
        return takeSegment(subscription, request.bytes);
    }
    for (const ImssGroup& group : imssGroups()) {
        if (request.messageId == group.setMessage) {
            return apply(subscription, group, request.bytes);
        }
        if (request.messageId == group.getMessage) {
            return group.getResponse(
                mSubscriptionState[subscription].groups[group.setMessage].record);
        }
    }
    return refusal(UMO_ERR_NOT_SUPPORTED_V01);
}

void ImssService::watch(uint32_t subscription, const ModemRequest& request) {
    const auto switches = recordOf<ims_settings_ind_reg_req_msg_v01>(request.bytes);
    for (const ImssGroup& group : imssGroups()) {
        const ims_settings_ind_switch_v01& wish = switches.*group.indicationSwitch;
        if (wish.valid && wish.enabled) {
            mSubscriptionState[subscription].groups[group.setMessage].watchers.insert(
                request.client);
        }
    }
}

Bytes ImssService::apply(uint32_t subscription, const ImssGroup& group, const Bytes& record) {
    if (record.size() != group.recordSize) {
        return refusal(UMO_ERR_MALFORMED_MSG_V01);
    }
    Group& state = mSubscriptionState[subscription].groups[group.setMessage];
    group.merge(record, state.record);
    for (const umo_client_type watcher : state.watchers) {
        indicateTo(watcher, group.changeIndication, record);
    }
    return {};
}

Bytes ImssService::takeSegment(uint32_t subscription, const Bytes& request) {
    const auto segment = recordOf<ims_settings_set_new_carrier_config_req_msg_v01>(request);
    if (request.size() != sizeof segment || segment.data_len > sizeof segment.data) {
        return refusal(UMO_ERR_MALFORMED_MSG_V01);
    }
    Subscription& state = mSubscriptionState[subscription];
    if (segment.seq_num == 1) {
        state.token = segment.token;
        state.received.clear();
    } else if (segment.token != state.token || segment.seq_num != state.segmentsReceived + 1) {
        return bytesOf(
            ims_settings_set_new_carrier_config_rsp_msg_v01{{}, true, kSegmentOutOfOrder});
    }
    state.segmentsReceived = segment.seq_num;
    state.received.insert(state.received.end(), segment.data, segment.data + segment.data_len);

    if (segment.seq_num == segment.seg_count) {
        state.document = {segment.is_gzipped != 0, std::exchange(state.received, {})};
        if (mVerdict) {
            sendVerdict(subscription, segment.token, *mVerdict);
        }
    }
    return {};
}

}  // namespace sim
