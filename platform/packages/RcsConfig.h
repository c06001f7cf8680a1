// vendor.ulv.ims.rcsconfig@1.0 and 1.1
#pragma once

#include "packages/Package.h"

namespace vendor::ulv::ims::rcsconfig {
namespace V1_0 {

struct IRcsConfigListener : Interface<IRcsConfigListener> {};

struct IRcsConfig : Interface<IRcsConfig> {};

}  // namespace V1_0

namespace V1_1 {

struct IRcsConfig : Interface<IRcsConfig, V1_0::IRcsConfig> {};

}  // namespace V1_1
}  // namespace vendor::ulv::ims::rcsconfig
