#pragma once

#include "Vek.h"
#include "clients/VekCde.h"
#include "factory/Factory.h"

/// All that a daemon has to do to embed the library. Main thread.
class Host {
public:
    /// Builds the library's objects and its HAL services. `wqe` may be null.
    explicit Host(VekWqeInterface* wqe);

    /// Publishes the HAL factory; from then on clients can call.
    bool startFactory();

    [[noreturn]] void run() { mVek.run(); }

    Vek& vek() { return mVek; }

private:
    Vek mVek;
    VekCde mCde;
    android::sp<hal::factory::V2_1::Factory> mFactory;
};
