#pragma once

#include <functional>
#include <future>
#include <type_traits>

#include "runtime/Mailbox.h"

namespace sim {

/// Lets another thread act on a running loop, as the host's own modules would from their handlers.
/// Built on the loop's thread.
class LoopVisitor {
public:
    explicit LoopVisitor(VekCom& com) : mVisits(com, handleVisits, this, {VEK_MODULE_GENERIC}) {}

    /// Runs `body` on the loop and returns its result. From any thread but the loop's own.
    template <typename Body>
    auto visit(Body body) {
        using Task = std::packaged_task<std::invoke_result_t<Body>()>;
        const auto task = std::make_shared<Task>(std::move(body));
        auto result = task->get_future();
        mVisits.post([task] { (*task)(); });
        return result.get();
    }

    /// Returns when the loop has handled whatever reached it before this call.
    void settle() {
        // Epoll reports descriptors in the order in which they became ready, but one that was
        // served a moment ago may still stand ahead. The second visit queues up behind them all.
        visit([] {});
        visit([] {});
    }

private:
    static void handleVisits(int fd, void* self) {
        LoopSignal::acknowledge(fd, VEK_MODULE_GENERIC);
        // Only those that are there now, so that a visitor's next call comes in a later step.
        auto& visits = static_cast<LoopVisitor*>(self)->mVisits;
        for (size_t waiting = visits.size(); waiting > 0; --waiting) {
            visits.take().value()();
        }
    }

    Mailbox<std::function<void()>> mVisits;
};

}  // namespace sim
