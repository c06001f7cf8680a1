#include "umo/DpmRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x2F;

}  // namespace

const umo_idl_service_object dpm_umo_idl_service_object_v01 = {kServiceId, {}};
