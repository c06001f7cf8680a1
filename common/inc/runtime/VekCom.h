#pragma once

#include <sys/epoll.h>

#include <array>
#include <map>
#include <mutex>
#include <set>

#include "runtime/HalNames.h"
#include "runtime/UniqueFd.h"
#include "runtime/VekTypes.h"

class VekTimer;
struct _CasApiCbUnion;

namespace vendor::ulv::hardware::data::vek::internal::server::V1_0 {
struct IServiceCallback;
}

using ComEventCallback = void (*)(int fd, void* data);
using ComCloseCallback = void (*)(int fd, void* data);

/// The epoll loop of one thread. Handlers are added and removed on that thread, or before it
/// starts; other threads hand it work through a Mailbox or a LoopSignal.
class VekCom {
public:
    /// The descriptor that stands for the framework, which has no real one.
    static constexpr int kFrameworkFd = 0;

    /// Ends the process when the kernel refuses the loop's descriptors.
    VekCom();
    ~VekCom();

    /// False when `fd` has a handler already or epoll refuses it. Either callback may be null.
    ///
    /// The loop removes and closes a descriptor that hangs up; an owner whose descriptor can do so
    /// learns of it through `closeCb`, and must then not close it a second time.
    bool addComEventHandler(int fd, ComEventCallback readCb, void* data, ComCloseCallback closeCb,
                            int events);

    /// Calls the close callback and leaves `fd` open. Safe from any callback of this loop.
    void removeComEventHandler(int fd);

    /// One step: waits at most `timeoutMs` (-1 for no limit), runs the due timers, then the
    /// handlers of the ready descriptors.
    void processEvents(int timeoutMs, VekTimer& timer);

    /// The whole life of a loop thread.
    [[noreturn]] void runForEver(VekTimer& timer);

    /// Ends the current or the next wait. Any thread.
    void wake();

    /// A read callback that discards whatever a non-blocking descriptor holds.
    static void clearRead(int fd, void* data);

    /// The descriptors that may deliver input, on either loop. Any thread.
    static void addApprovedFd(int fd);
    static void remApprovedFd(int fd);
    static bool isApprovedFd(int fd);

    /// The framework's callback. Any thread.
    static void setServerCb(const android::sp<hal::server::IServiceCallback>& callback);
    static void clearServerCb(const android::sp<hal::server::IServiceCallback>& callback);
    static void resetServerCb();
    /// Resets only while `dead` is the stored callback: its successor may have registered already.
    static void resetServerCb(const android::wp<hal::IBase>& dead);

    /// The senders of unsolicited messages, for the main thread. The payload's type follows from
    /// the message. They live in the clients room, beside the conversions they need.
    static void sendUnsolicitedMsgServer(MessageId message, const void* payload);
    static void sendUnsolicitedMsgApi(const _CasApiCbUnion& client, MessageId message,
                                      const void* payload, bool notify);
    static void sendUnsolicitedMsg(int fd, MessageId message);

private:
    static constexpr int kMaxEventsPerStep = 4;

    struct ComHandlerObject {
        ComEventCallback readCb;
        ComCloseCallback closeCb;
        void* data;
    };

    /// A reference of the caller's own, so that the call is made outside the lock.
    static android::sp<hal::server::IServiceCallback> getServerCb();

    void handleEvent(int fd, uint32_t events);
    void handleInput(int fd);
    void removeAndClose(int fd);

    UniqueFd epollFd;
    UniqueFd wakeFd;
    /// The batch of the running step. Removing a handler blanks its entry.
    std::array<epoll_event, kMaxEventsPerStep> mReady{};
    std::map<int, ComHandlerObject> comHandlers;

    /// Guards the two below.
    static std::mutex sharedMutex;
    static std::set<int> approvedFd;
    static android::sp<hal::server::IServiceCallback> mServerCb;
};
