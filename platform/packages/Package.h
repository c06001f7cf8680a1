// The runtime's names, as every interface package and its implementation uses them.
#pragma once

#include <functional>

#include "hidl/Hidl.h"

namespace vendor::ulv {

using android::sp;
using android::wp;
using android::hardware::hidl_death_recipient;
using android::hardware::hidl_string;
using android::hardware::hidl_vec;
using android::hardware::Interface;
using android::hardware::Return;
using android::hardware::Void;
using android::hidl::base::V1_0::IBase;

}  // namespace vendor::ulv
