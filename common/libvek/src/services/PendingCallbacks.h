#pragma once

#include <map>
#include <mutex>

#include "runtime/HalNames.h"

/// The callbacks that are owed an answer, and which of them have died meanwhile. Any thread.
///
/// A cookie is an address, and addresses are used again: a death is remembered only for as long as
/// a request keeps its callback, and with it the address, in use.
class PendingCallbacks {
public:
    /// `recipient` passes the deaths it hears of to markDead.
    explicit PendingCallbacks(android::sp<hal::hidl_death_recipient> recipient);

    /// Once each for every request, when it is accepted and when it has ended. Both ignore an empty
    /// callback.
    void add(const android::sp<hal::IBase>& callback);
    void remove(const android::sp<hal::IBase>& callback);

    void markDead(uint64_t cookie);
    bool isDead(uint64_t cookie) const;

private:
    struct Entry {
        size_t requests = 0;
        bool dead = false;
    };

    const android::sp<hal::hidl_death_recipient> mRecipient;
    mutable std::mutex mMutex;
    std::map<uint64_t, Entry> mEntries;
};
