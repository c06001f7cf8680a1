// vendor.ulv.hardware.data.vek.internal.api@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::vek::internal::api::V1_0 {

struct IApiService : Interface<IApiService> {};

}  // namespace vendor::ulv::hardware::data::vek::internal::api::V1_0
