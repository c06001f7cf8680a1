/*
 * Defines the wireless data service's object, with no decodable indications.
 */
#include "umo/WdsRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x01;

}  // namespace

const umo_idl_service_object wds_umo_idl_service_object_v01 = {kServiceId, {}};
