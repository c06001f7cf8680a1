#include "umo/UmoIdl.h"

namespace {

constexpr uint32_t kServiceId = 0x2A;

}  // namespace

const umo_idl_service_object dsd_umo_idl_service_object_v01 = {kServiceId, {}};
