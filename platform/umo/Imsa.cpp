#include "umo/ImsaRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x21;

constexpr umo_idl_message_entry kIndications[] = {
    {IMSA_REGISTRATION_STATUS_IND, sizeof(imsa_registration_status_ind_msg_v01)},
};

}  // namespace

const umo_idl_service_object imsa_umo_idl_service_object_v01 = {kServiceId, kIndications};
