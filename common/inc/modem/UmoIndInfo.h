// How an indication travels from the client library's thread to a loop.
#pragma once

#include <utility>
#include <vector>

#include "runtime/Mailbox.h"
#include "runtime/QuietWakeLock.h"
#include "umo/UmoClient.h"

/// One indication as it was received by a client of `Owner`.
template <typename Owner>
struct UmoIndInfo {
    /// From the arguments of an indication callback, whose buffer does not outlive the call.
    static UmoIndInfo copyOf(umo_client_type client, uint32_t messageId, const void* buffer,
                             uint32_t length, Owner* owner) {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        return {client, messageId, {bytes, bytes + length}, owner};
    }

    /// Returns the library's result.
    template <typename Record>
    int decode(Record& record) const {
        return umo_client_message_decode(client, UMO_IDL_INDICATION, messageId, buffer.data(),
                                         static_cast<uint32_t>(buffer.size()), &record,
                                         sizeof record);
    }

    umo_client_type client = UMO_NO_HANDLE;
    uint32_t messageId = 0;
    std::vector<uint8_t> buffer;
    Owner* owner = nullptr;
};

/// Queues `record` and keeps the device awake until the loop has seen to it, for an owner that logs
/// each step: `awake` runs once the lock is taken, and `beforePush` and `afterPush` go to
/// Mailbox::post(). Any thread.
template <typename Record, typename Awake, typename BeforePush, typename AfterPush>
void postAwake(Mailbox<Record>& mailbox, QuietWakeLock& wakeLock, Record record, Awake&& awake,
               BeforePush&& beforePush, AfterPush&& afterPush) {
    wakeLock.acquire();
    awake();
    if (!mailbox.post(std::move(record), std::forward<BeforePush>(beforePush),
                      std::forward<AfterPush>(afterPush))) {
        // Without a wake-up the loop would never start the timer that lets the lock go.
        wakeLock.release();
    }
}

/// The same without watchers.
template <typename Record>
void postAwake(Mailbox<Record>& mailbox, QuietWakeLock& wakeLock, Record record) {
    constexpr auto awake = [] {};
    constexpr auto unwatched = [](size_t) {};
    postAwake(mailbox, wakeLock, std::move(record), awake, unwatched, unwatched);
}
