#pragma once

#include <optional>
#include <utility>

#include "runtime/Mailbox.h"
#include "runtime/VekMsg.h"
#include "services/rcs/wakelockWrapper.h"

/// Base of an object that other threads hand records to: a mailbox on the object's loop, and a wake
/// lock for as long as records wait. There is one such object for each type of record.
///
/// Built and destroyed on the loop's thread, or while that thread is not running.
template <typename T>
class comHandler {
public:
    comHandler(VekCom& com, VekTimer& timer)
        : mTimer(timer),
          mMailbox(com, cb, this,
                   {.logModule = VEK_MODULE_COM, .wording = LoopSignal::Wording::WITH_FD},
                   [] { VEK_DEBUG_LOG(VEK_LOG_DEBUG, VEK_MODULE_COM, "comHandler ctor"); }) {
        VEK_DEBUG_LOG(VEK_LOG_DEBUG, VEK_MODULE_COM, "comHandler: ctor fd[%d]", mMailbox.fd());
    }

    virtual ~comHandler() { mWakeLock.reset(); }

    /// Called for each record in the order posted, with no lock held. Loop thread.
    virtual void handleEvent(T& record) = 0;

    /// Any thread, a handler included.
    void postEvent(T record) {
        VEK_DEBUG_LOG(VEK_LOG_DEBUG, VEK_MODULE_COM, "comHandler postEvent start for fd[%d]",
                      mMailbox.fd());
        // Counted first, or a drain that is just ending could let go of the lock taken here.
        mWakeLock.addWaitingRecord();
        acquireWakelock();
        if (!mMailbox.post(std::move(record))) {
            releaseWakelock();
        }
    }

    /// Any thread.
    void acquireWakelock() { mWakeLock.acquireWakelock(mTimer); }
    bool releaseWakelock() { return mWakeLock.releaseWakelock(); }

private:
    static void cb(int fd, void* data) {
        VEK_DEBUG_LOG(VEK_LOG_DEBUG, VEK_MODULE_COM, "comHandler cb start");
        if (!LoopSignal::acknowledge(fd, VEK_MODULE_COM)) {
            return;
        }
        auto& self = *static_cast<comHandler*>(data);
        mWakeLock.startTimer();
        // What is posted meanwhile waits for the next call. Otherwise a client that answers each
        // refusal with a new request would keep the loop from ever hearing that the modem is up.
        self.mMailbox.takeQueued([&self](T record) {
            self.handleEvent(record);
            mWakeLock.removeWaitingRecord();
        });
        mWakeLock.finishDrain();
        VEK_DEBUG_LOG(VEK_LOG_INFO, VEK_MODULE_COM, "comHandler cb end");
    }

    static inline wakelockWrapper mWakeLock;

    VekTimer& mTimer;
    Mailbox<T> mMailbox;
};
