#include "sim/modem/ImsaService.h"

namespace sim {

ImsaService::ImsaService() : ModemService(imsa_umo_idl_service_object_v01) {}

bool ImsaService::isWatched(uint32_t subscription) const {
    const auto guard = lock();
    return mWatchers.contains(subscription) && isClient(mWatchers.at(subscription));
}

template <typename Record>
Bytes ImsaService::describeRegistration(uint32_t subscription) const {
    Record record{};
    if (const auto entry = mRegistrations.find(subscription); entry != mRegistrations.end()) {
        record.ims_reg_status_valid = kUmoTrue;
        record.ims_reg_status = entry->second.status;
        record.registration_network_valid = kUmoTrue;
        record.registration_network = entry->second.network;
    }
    return bytesOf(record);
}

void ImsaService::setRegistration(uint32_t subscription,
                                  imsa_ims_registration_status_enum_v01 status,
                                  imsa_service_rat_enum_v01 network) {
    const auto guard = lock();
    mRegistrations[subscription] = {status, network};
    if (isWatched(subscription)) {
        indicateTo(mWatchers.at(subscription), IMSA_REGISTRATION_STATUS_IND,
                   describeRegistration<imsa_registration_status_ind_msg_v01>(subscription));
    }
}

Bytes ImsaService::answer(const ModemRequest& request) {
    const uint32_t subscription = request.subscription.value_or(IMSA_PRIMARY_SUBSCRIPTION);
    switch (request.messageId) {
        case IMSA_BIND_SUBSCRIPTION_REQ:
            bind(request.client,
                 recordOf<imsa_bind_subscription_req_msg_v01>(request.bytes).subscription);
            return {};
        case IMSA_INDICATION_REGISTER_REQ:
            if (recordOf<imsa_indication_register_req_msg_v01>(request.bytes).registration_status) {
                mWatchers[subscription] = request.client;
            }
            return {};
        case IMSA_GET_REGISTRATION_STATUS_REQ:
            return describeRegistration<imsa_get_registration_status_resp_msg_v01>(subscription);
        default:
            return refusal(UMO_ERR_NOT_SUPPORTED_V01);
    }
}

void ImsaService::forget() {
    mRegistrations.clear();
    mWatchers.clear();
}

}  // namespace sim
