#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "runtime/LoopSignal.h"

/// How work reaches a loop from other threads: a queue, its mutex and a LoopSignal.
///
/// The owner's read callback acknowledges the signal and then takes records until none is left:
///
///     LoopSignal::acknowledge(fd, kLogModule);
///     while (std::optional<Record> record = mailbox.take()) { ... }
///
/// The mutex is never held while a record is handled or destroyed, so a handler may post. The loop
/// serves nothing else until the callback returns: where each record may bring on another, use
/// takeQueued() instead, which leaves what is posted meanwhile for the next wake-up.
template <typename Record>
class Mailbox {
public:
    Mailbox(VekCom& com, ComEventCallback onMail, void* data, LoopSignal::Options options)
        : mSignal(com, onMail, data, options) {}

    /// As above, and runs `beforeWatch` once the eventfd is open but before the loop watches it.
    template <typename BeforeWatch>
    Mailbox(VekCom& com, ComEventCallback onMail, void* data, LoopSignal::Options options,
            BeforeWatch&& beforeWatch)
        : mSignal(com, onMail, data, options, std::forward<BeforeWatch>(beforeWatch)) {}

    /// False when the loop could not be woken; the record then waits for the next wake-up.
    /// Any thread.
    bool post(Record record) {
        constexpr auto unwatched = [](size_t) {};
        return post(std::move(record), unwatched, unwatched);
    }

    /// As post(), for an owner that logs the queue as it grows: `beforePush` and `afterPush` are
    /// given its size under the mutex, so that no record comes or goes between them, and before
    /// the loop is woken.
    template <typename BeforePush, typename AfterPush>
    bool post(Record record, BeforePush&& beforePush, AfterPush&& afterPush) {
        {
            const std::lock_guard lock(mMutex);
            beforePush(mRecords.size());
            mRecords.push_back(std::move(record));
            afterPush(mRecords.size());
        }
        return mSignal.raise();
    }

    /// The oldest record, if there is one.
    std::optional<Record> take() {
        const std::lock_guard lock(mMutex);
        if (mRecords.empty()) {
            return std::nullopt;
        }
        std::optional<Record> record(std::move(mRecords.front()));
        mRecords.pop_front();
        return record;
    }

    /// Hands `handle` each record that was queued when it was called, oldest first.
    template <typename Handle>
    void takeQueued(Handle&& handle) {
        for (size_t left = size(); left > 0; --left) {
            std::optional<Record> record = take();
            if (!record) {
                return;
            }
            handle(std::move(*record));
        }
    }

    /// Any thread.
    size_t size() const {
        const std::lock_guard lock(mMutex);
        return mRecords.size();
    }

    int fd() const { return mSignal.fd(); }

private:
    mutable std::mutex mMutex;
    std::deque<Record> mRecords;
    LoopSignal mSignal;
};
