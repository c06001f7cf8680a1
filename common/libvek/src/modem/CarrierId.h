// Carrier ids, between the digit strings of the clients and the BCD of the modem's records.
#pragma once

#include <string>
#include <string_view>

#include "umo/DsdAppRecords.h"

/// Writes `id` into `carrier`. False when it is too long, or holds anything but 0 to 9 and A to E.
bool encodeCarrierId(std::string_view id, dsd_carrier_config_type_v01& carrier);

std::string decodeCarrierId(const dsd_carrier_info_type_v01& carrier);
