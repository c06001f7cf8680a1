// vendor.ulv.hardware.data.umo@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::umo::V1_0 {

struct IServiceCallback : Interface<IServiceCallback> {};

struct IAgent : Interface<IAgent> {};

}  // namespace vendor::ulv::hardware::data::umo::V1_0
