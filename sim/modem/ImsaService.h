#pragma once

#include "sim/modem/ModemService.h"
#include "umo/ImsaRecords.h"

namespace sim {

/// The IMS application service. A subscription has no registration status until it is given one,
/// and loses it when the service goes down.
class ImsaService : public ModemService {
public:
    ImsaService();

    /// Whether a client has asked to hear of changes on `subscription`.
    bool isWatched(uint32_t subscription) const;

    /// Keeps the status, and indicates it to the client that watches `subscription`.
    void setRegistration(uint32_t subscription, imsa_ims_registration_status_enum_v01 status,
                         imsa_service_rat_enum_v01 network);

private:
    struct Registration {
        imsa_ims_registration_status_enum_v01 status;
        imsa_service_rat_enum_v01 network;
    };

    Bytes answer(const ModemRequest& request) override;
    void forget() override;

    /// The status of `subscription` as an answer or as an indication.
    template <typename Record>
    Bytes describeRegistration(uint32_t subscription) const;

    std::map<uint32_t, Registration> mRegistrations;
    std::map<uint32_t, umo_client_type> mWatchers;
};

}  // namespace sim
