#pragma once

#include <string>

#include "packages/Package.h"

namespace vendor::ulv::data::factory {

/// What a client gave to the factory.
struct Params {
    /// Its callback, token or listener; may be empty.
    sp<IBase> token;
    /// Its SIM slot, unchecked; only the RCS configuration methods take one.
    uint32_t slotId = 0;
};

/// Base of a service core. For as long as the core lives, the factory method named `apiName` hands
/// out the objects that it creates.
///
/// The name is offered before the derived class is built, so cores are constructed before the
/// factory is started.
class Creatable {
public:
    explicit Creatable(std::string apiName);
    virtual ~Creatable();

    Creatable(const Creatable&) = delete;
    Creatable& operator=(const Creatable&) = delete;

    /// A new object for one client, of the interface that the factory method hands out, or an
    /// empty reference. HIDL thread.
    virtual sp<IBase> createInstance(const Params& params) = 0;

private:
    const std::string mApiName;
    const bool mRegistered;
};

}  // namespace vendor::ulv::data::factory
