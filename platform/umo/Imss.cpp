#include "umo/UmoIdl.h"

namespace {

constexpr uint32_t kServiceId = 0x12;

}  // namespace

const umo_idl_service_object imss_umo_idl_service_object_v01 = {kServiceId, {}};
