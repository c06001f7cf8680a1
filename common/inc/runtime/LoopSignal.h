#pragma once

#include "runtime/UniqueFd.h"
#include "runtime/VekCom.h"
#include "runtime/VekLog.h"

/// An eventfd on a loop: any thread raises it, and the loop then runs the owner's read callback.
/// Signals raised before the loop gets there collapse into one call.
///
/// Built and destroyed on the loop's thread, or while that thread is not running.
class LoopSignal {
public:
    /// The owners' log lines for a failed write differ, and those who search the logs know them.
    enum class Wording { STANDARD, TERSE, WITH_FD };

    struct Options {
        VekLogModule logModule;
        int events = EPOLLIN;
        Wording wording = Wording::STANDARD;
    };

    /// `onRaised` starts with acknowledge(). Ends the process when there is no eventfd to be had.
    LoopSignal(VekCom& com, ComEventCallback onRaised, void* data, Options options)
        : LoopSignal(com, onRaised, data, options, [] {}) {}

    /// As above, and runs `beforeWatch` once the eventfd is open but before the loop watches it,
    /// for an owner whose log tells those two moments apart.
    template <typename BeforeWatch>
    LoopSignal(VekCom& com, ComEventCallback onRaised, void* data, Options options,
               BeforeWatch&& beforeWatch)
        : LoopSignal(com, options) {
        beforeWatch();
        watch(onRaised, data);
    }
    ~LoopSignal();

    LoopSignal(const LoopSignal&) = delete;
    LoopSignal& operator=(const LoopSignal&) = delete;

    /// Logs a failure and answers false. Any thread.
    bool raise() const;

    /// Lowers the signal behind `fd`; logs a failure and answers false. It must come before the
    /// work is looked at, or a signal raised in between would be lost.
    static bool acknowledge(int fd, VekLogModule logModule);

    int fd() const { return mFd.get(); }

private:
    /// Opens the eventfd, which nothing watches yet.
    LoopSignal(VekCom& com, Options options);
    void watch(ComEventCallback onRaised, void* data);

    VekCom& mCom;
    const Options mOptions;
    const UniqueFd mFd;
};
