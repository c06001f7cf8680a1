// vendor.ulv.hardware.data.vek.internal.server@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::vek::internal::server::V1_0 {

struct IServiceCallback : Interface<IServiceCallback> {};

struct IVekService : Interface<IVekService> {};

}  // namespace vendor::ulv::hardware::data::vek::internal::server::V1_0
