/*
 * Keeps the strong count in a block shared with wp, so that a weak reference can still read it
 * once the object is gone.
 */
#include "android/RefBase.h"

#include <atomic>

namespace android {

class RefBase::Counts {
public:
    std::atomic<int32_t> strong = 0;
};

RefBase::RefBase() : mCounts(std::make_shared<Counts>()) {}

RefBase::~RefBase() = default;

void RefBase::incStrong() const {
    mCounts->strong.fetch_add(1, std::memory_order_relaxed);
}

void RefBase::decStrong() const {
    // The acquire-release order makes every other owner's writes visible to the thread that
    // deletes.
    if (mCounts->strong.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

int32_t RefBase::getStrongCount() const {
    return mCounts->strong.load(std::memory_order_relaxed);
}

bool RefBase::tryIncStrong(Counts& counts) {
    int32_t strong = counts.strong.load(std::memory_order_relaxed);
    while (strong > 0) {
        // A failed exchange reloads strong, so the loop stops once the count reads zero.
        if (counts.strong.compare_exchange_weak(strong, strong + 1, std::memory_order_acquire)) {
            return true;
        }
    }
    return false;
}

}  // namespace android
