// What the simulated modem knows of the four groups of IMS settings.
#pragma once

#include <span>

#include "sim/modem/Bytes.h"
#include "umo/ImssRecords.h"

namespace sim {

struct ImssGroup {
    /// Copies the fields that are present in `change`, a whole record, into `record`, which is
    /// empty until something has been set.
    void merge(const Bytes& change, Bytes& record) const;

    uint32_t setMessage;
    uint32_t getMessage;
    uint32_t changeIndication;
    ims_settings_ind_switch_v01 ims_settings_ind_reg_req_msg_v01::*indicationSwitch;
    Bytes (*getResponse)(const Bytes& record);
    size_t recordSize;
    /// A field reaches from its flag to the next. A record without flags is a single field.
    std::span<const size_t> flagOffsets;
};

std::span<const ImssGroup> imssGroups();

}  // namespace sim
