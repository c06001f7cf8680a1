// Short names for the namespaces of the HIDL packages.
#pragma once

#include "hidl/Hidl.h"

namespace vendor::ulv {
namespace hardware::data::vek::internal::api::V1_0 {}
namespace hardware::data::vek::internal::constants::V1_0 {}
namespace hardware::data::vek::internal::server::V1_0 {}
namespace hardware::data::umo::V1_0 {}
namespace hardware::data::dynamicdds::V1_0 {}
namespace hardware::data::latency::V1_0 {}
namespace hardware::data::latency::server {}
namespace latency::V2_0 {}
namespace ims::rcsconfig::V1_0 {}
namespace ims::rcsconfig::V1_1 {}
namespace data::slm::V1_0 {}
namespace data::factory {}
}  // namespace vendor::ulv

namespace hal {

namespace api = vendor::ulv::hardware::data::vek::internal::api::V1_0;
namespace constants = vendor::ulv::hardware::data::vek::internal::constants::V1_0;
namespace server = vendor::ulv::hardware::data::vek::internal::server::V1_0;
namespace agent = vendor::ulv::hardware::data::umo::V1_0;
namespace dds = vendor::ulv::hardware::data::dynamicdds::V1_0;
namespace latency = vendor::ulv::hardware::data::latency::server;
namespace latency1 = vendor::ulv::hardware::data::latency::V1_0;
namespace latency2 = vendor::ulv::latency::V2_0;
namespace rcs1_0 = vendor::ulv::ims::rcsconfig::V1_0;
namespace rcs1_1 = vendor::ulv::ims::rcsconfig::V1_1;
namespace slm = vendor::ulv::data::slm::V1_0;
namespace factory = vendor::ulv::data::factory;

using android::hardware::hidl_death_recipient;
using android::hardware::hidl_string;
using android::hardware::hidl_vec;
using android::hardware::Return;
using android::hardware::Void;
using android::hidl::base::V1_0::IBase;

/// An object's identity as a number, the form in which it serves as a death cookie.
inline uint64_t identityOf(const IBase* object) {
    return reinterpret_cast<uintptr_t>(object);
}

}  // namespace hal
