// vendor.ulv.data.slm@1.0, which the factory names and no core of this library serves
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::data::slm::V1_0 {

struct ISlmToken : Interface<ISlmToken> {};

struct ISlmService : Interface<ISlmService> {};

}  // namespace vendor::ulv::data::slm::V1_0
