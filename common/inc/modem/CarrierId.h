// Carrier ids, between the digit strings of the clients and the BCD of the modem's records.
#pragma once

#include <string>
#include <string_view>

#include "umo/DsdAppRecords.h"

/// Whether a record can carry `id`: no more digits than it has room for, each 0 to 9 or A to E.
bool fitsCarrierId(std::string_view id);

/// Writes `id` into `carrier`; false when it does not fit.
bool encodeCarrierId(std::string_view id, dsd_carrier_config_type_v01& carrier);

std::string decodeCarrierId(const dsd_carrier_info_type_v01& carrier);
