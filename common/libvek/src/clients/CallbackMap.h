#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "runtime/HalNames.h"

/// The callbacks of the internal API's clients by cookie, and their death links. A `Topic` is what
/// one registration is about; a cookie keeps its callback until its last topic has ended.
///
/// Clients pick their cookies, so two may pick the same. It then stays with the first, and the
/// registrations of the second end only with its death.
///
/// Any thread. The lock is never held across a call on a callback.
template <typename Callback, typename Topic>
class CallbackMap {
public:
    explicit CallbackMap(android::sp<hal::hidl_death_recipient> recipient)
        : mRecipient(std::move(recipient)) {}

    /// A registration that was refused has no topic, but claims the cookie all the same.
    void add(uint64_t cookie, const android::sp<Callback>& callback,
             const std::optional<Topic>& topic) {
        std::unique_lock lock(mMutex);
        const auto [position, isNew] = mEntries.try_emplace(cookie, Entry{callback, {}});
        Entry& entry = position->second;
        const bool holdsCookie = entry.callback == callback;
        if (holdsCookie && topic) {
            entry.topics.insert(*topic);
        }
        lock.unlock();

        if (isNew || !holdsCookie) {
            callback->linkToDeath(mRecipient, cookie);
        }
    }

    /// Ends one topic and answers the cookie's callback, which is empty when it has none.
    android::sp<Callback> remove(uint64_t cookie, const Topic& topic) {
        std::unique_lock lock(mMutex);
        const auto position = mEntries.find(cookie);
        if (position == mEntries.end()) {
            return nullptr;
        }
        android::sp<Callback> callback = position->second.callback;
        position->second.topics.erase(topic);
        if (position->second.topics.empty()) {
            mEntries.erase(position);
            lock.unlock();
            callback->unlinkToDeath(mRecipient);
        }
        return callback;
    }

    /// Frees every cookie of `dead`. The cookie of the death notice is no guide to them: it may be
    /// another client's, and an unlink takes the newest link whatever cookie that carries.
    void forget(const android::sp<Callback>& dead) {
        const std::lock_guard lock(mMutex);
        std::erase_if(mEntries, [&](const auto& entry) { return entry.second.callback == dead; });
    }

private:
    struct Entry {
        android::sp<Callback> callback;
        std::set<Topic> topics;
    };

    const android::sp<hal::hidl_death_recipient> mRecipient;
    std::mutex mMutex;
    std::map<uint64_t, Entry> mEntries;
};
