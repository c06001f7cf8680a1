// vendor.ulv.latency@2.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::latency::V2_0 {

struct IClientToken : Interface<IClientToken> {};

struct ILinkLatencyService : Interface<ILinkLatencyService> {};

}  // namespace vendor::ulv::latency::V2_0
