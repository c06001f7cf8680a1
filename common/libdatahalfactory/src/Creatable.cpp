#include "factory/Creatable.h"

#include "factory/Factory.h"

namespace vendor::ulv::data::factory {
namespace {

/// The registry never owns a core: only the core's creator may destroy it.
std::shared_ptr<Creatable> withoutOwnership(Creatable* core) {
    return {std::shared_ptr<void>(), core};
}

}  // namespace

Creatable::Creatable(std::string apiName)
    : mApiName(std::move(apiName)),
      mRegistered(V2_1::Factory::registerApi(mApiName, withoutOwnership(this))) {}

Creatable::~Creatable() {
    if (mRegistered) {
        V2_1::Factory::withdrawApi(mApiName, *this);
    }
}

}  // namespace vendor::ulv::data::factory
