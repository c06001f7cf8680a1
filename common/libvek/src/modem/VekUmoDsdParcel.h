#pragma once

#include <cstdint>
#include <vector>

#include "umo/DsdAppRecords.h"

/// Turns the payloads of raw requests into DSD records.
class VekUmoDsdParcel {
public:
    /// Fills a zeroed request from a text of names separated by semicolons, cutting long ones.
    /// False when there are more names than the request holds.
    static bool unparcel(const std::vector<uint8_t>& payload,
                         dsd_set_foreground_app_list_req_msg_v01& out);
};
