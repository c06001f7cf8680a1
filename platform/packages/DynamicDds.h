// vendor.ulv.hardware.data.dynamicdds@1.0
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

struct IToken : Interface<IToken> {};

struct ISubscriptionManager : Interface<ISubscriptionManager> {};

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
