#pragma once

#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <cerrno>

#include "runtime/UniqueFd.h"
#include "sim/device/Waiting.h"

namespace bench {

/// The barest hand-off between two threads: an eventfd that one writes, and an epoll instance in
/// which the other waits for it.
class Doorbell {
public:
    Doorbell() {
        epoll_event interest = {.events = EPOLLIN, .data = {}};
        epoll_ctl(mEpoll.get(), EPOLL_CTL_ADD, mEvent.get(), &interest);
    }

    void ring() const { eventfd_write(mEvent.get(), 1); }

    /// How often it has rung since the last wait. Sets no timer, as an idle loop sets none.
    eventfd_t wait() const { return waitFor(kNoLimit); }

    /// The same, or zero when it stays silent.
    eventfd_t waitPatiently() const { return waitFor(kPatienceMs); }

private:
    static constexpr int kNoLimit = -1;
    static constexpr int kPatienceMs = sim::kPatience / std::chrono::milliseconds(1);

    eventfd_t waitFor(int timeoutMs) const {
        epoll_event ready{};
        while (epoll_wait(mEpoll.get(), &ready, 1, timeoutMs) == -1 && errno == EINTR) {
        }
        eventfd_t rings = 0;
        eventfd_read(mEvent.get(), &rings);
        return rings;
    }

    const UniqueFd mEvent{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
    const UniqueFd mEpoll{epoll_create1(EPOLL_CLOEXEC)};
};

}  // namespace bench
