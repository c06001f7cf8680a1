#include "services/PendingCallbacks.h"

#include <utility>

using android::sp;
using hal::IBase;

PendingCallbacks::PendingCallbacks(sp<hal::hidl_death_recipient> recipient)
    : mRecipient(std::move(recipient)) {}

void PendingCallbacks::add(const sp<IBase>& callback) {
    if (callback == nullptr) {
        return;
    }
    const uint64_t cookie = hal::identityOf(callback.get());
    {
        const std::lock_guard lock(mMutex);
        ++mEntries[cookie].requests;
    }
    callback->linkToDeath(mRecipient, cookie);
}

void PendingCallbacks::remove(const sp<IBase>& callback) {
    if (callback == nullptr) {
        return;
    }
    callback->unlinkToDeath(mRecipient);
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(hal::identityOf(callback.get()));
    if (entry != mEntries.end() && --entry->second.requests == 0) {
        mEntries.erase(entry);
    }
}

void PendingCallbacks::markDead(uint64_t cookie) {
    const std::lock_guard lock(mMutex);
    if (const auto entry = mEntries.find(cookie); entry != mEntries.end()) {
        entry->second.dead = true;
    }
}

bool PendingCallbacks::isDead(uint64_t cookie) const {
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(cookie);
    return entry != mEntries.end() && entry->second.dead;
}
