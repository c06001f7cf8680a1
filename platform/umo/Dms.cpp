#include "umo/DmsRecords.h"

namespace {

constexpr uint32_t kServiceId = 0x61;
constexpr umo_idl_service_object kService = {kServiceId, {}};

}  // namespace

const umo_idl_service_object* dms_get_service_object_internal_v01(int32_t major, int32_t minor,
                                                                  int32_t library) {
    return umo_idl_version{major, minor, library} == kDmsVersion ? &kService : nullptr;
}
