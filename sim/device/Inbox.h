#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/device/Waiting.h"

namespace sim {

/// What a simulated peer has heard and nobody has looked at yet, oldest first. Any thread.
template <typename Message>
class Inbox {
public:
    using Reaction = std::function<void(const Message&)>;

    void put(Message message) {
        std::unique_lock lock(mMutex);
        if (const Reaction reaction = mReaction) {
            lock.unlock();
            reaction(message);
            lock.lock();
        }
        mMessages.push_back(std::move(message));
        // Under the lock, because whoever takes the message may destroy the inbox.
        mArrived.notify_all();
    }

    /// Has `reaction` run on the sender's thread for each message before it is stored, which is
    /// how a peer calls straight back in or dies in the middle of a call.
    void react(Reaction reaction) {
        const std::lock_guard lock(mMutex);
        mReaction = std::move(reaction);
    }

    /// Takes the oldest message, waiting for one if need be.
    std::optional<Message> next(Duration patience = kPatience) {
        return nextWhere([](const Message&) { return true; }, patience);
    }

    /// Takes the oldest message that is `wanted` and drops those before it.
    template <typename Predicate>
    std::optional<Message> nextWhere(Predicate wanted, Duration patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::unique_lock lock(mMutex);
        while (mArrived.wait_until(lock, deadline, [this] { return !mMessages.empty(); })) {
            Message message = std::move(mMessages.front());
            mMessages.pop_front();
            if (wanted(message)) {
                return message;
            }
        }
        return std::nullopt;
    }

    /// Takes everything that is there, without waiting.
    std::vector<Message> takeAll() {
        const std::lock_guard lock(mMutex);
        std::vector<Message> messages(std::make_move_iterator(mMessages.begin()),
                                      std::make_move_iterator(mMessages.end()));
        mMessages.clear();
        return messages;
    }

    size_t size() const {
        const std::lock_guard lock(mMutex);
        return mMessages.size();
    }

    bool empty() const { return size() == 0; }

private:
    mutable std::mutex mMutex;
    std::condition_variable mArrived;
    std::deque<Message> mMessages;
    Reaction mReaction;
};

}  // namespace sim
