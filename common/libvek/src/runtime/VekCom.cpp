#include "runtime/VekCom.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/VekMsg.h"
#include "runtime/VekTimer.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr size_t kDrainChunkSize = 256;

UniqueFd openOrAbort(int fd, const char* description) {
    VekMsg::abortOnError(fd, description);
    return UniqueFd(fd);
}

void logUnhandledEvent(uint32_t events) {
    constexpr std::pair<uint32_t, const char*> kFlagNames[] = {
        {EPOLLOUT, "EPOLLOUT "},
        {EPOLLPRI, "EPOLLPRI "},
        {EPOLLERR, "EPOLLERR "},
        {EPOLLET, "EPOLLET "},
    };
    std::string names;
    for (const auto& [flag, name] : kFlagNames) {
        if ((events & flag) != 0) {
            names += name;
        }
    }
    VEK_LOGW("Unhandled epoll event: %s [flags 0%o]", names.c_str(), events);
}

}  // namespace

std::mutex VekCom::sharedMutex;
std::set<int> VekCom::approvedFd;

VekCom::VekCom()
    : epollFd(openOrAbort(epoll_create1(EPOLL_CLOEXEC), "Cannot create epoll instance")),
      wakeFd(
          openOrAbort(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "Cannot create eventfd instance")) {
    addComEventHandler(wakeFd.get(), clearRead, nullptr, nullptr, EPOLLIN | EPOLLHUP);
    VEK_LOGV("VekCom is ready. epollFd:%d", epollFd.get());
}

VekCom::~VekCom() {
    remApprovedFd(wakeFd.get());
}

bool VekCom::addComEventHandler(int fd, ComEventCallback readCb, void* data,
                                ComCloseCallback closeCb, int events) {
    VEK_LOGV(
        "VekCom::addComEventHandler(int %d, ComEventCallback %p, void* %p, ComCloseCallback %p, "
        "events %d) EX",
        fd, reinterpret_cast<void*>(readCb), data, reinterpret_cast<void*>(closeCb), events);
    if (comHandlers.contains(fd)) {
        VEK_LOGW("fd=%d is already in comHandlers", fd);
        return false;
    }
    epoll_event interest{};
    interest.events = static_cast<uint32_t>(events);
    interest.data.fd = fd;
    if (VekMsg::warnOnError(epoll_ctl(epollFd.get(), EPOLL_CTL_ADD, fd, &interest),
                            "Cannot add VekCom event handler")) {
        return false;
    }
    comHandlers.emplace(fd, ComHandlerObject{readCb, closeCb, data});
    addApprovedFd(fd);
    return true;
}

void VekCom::removeComEventHandler(int fd) {
    VEK_LOGV("VekCom::removeComEventHandler(int fd) EX");
    VekMsg::warnOnError(epoll_ctl(epollFd.get(), EPOLL_CTL_DEL, fd, nullptr),
                        "Cannot remove com event handler");

    // By the time the step reached an event of this descriptor, the number could be closed or
    // belong to somebody else.
    for (epoll_event& event : mReady) {
        if (event.data.fd == fd) {
            event.data.fd = UniqueFd::kNone;
        }
    }

    // The close callback comes last, so that it finds the handler gone if it calls back in.
    remApprovedFd(fd);
    const auto handler = comHandlers.extract(fd);
    if (handler && handler.mapped().closeCb != nullptr) {
        handler.mapped().closeCb(fd, handler.mapped().data);
    }
}

void VekCom::runForEver(VekTimer& timer) {
    for (;;) {
        timer.processEvents();
        processEvents(timer.timeUntilNextEvent(), timer);
    }
}

void VekCom::processEvents(int timeoutMs, VekTimer& timer) {
    VEK_LOGV("waiting on events (%dms)", timeoutMs);
    const int count = epoll_wait(epollFd.get(), mReady.data(), kMaxEventsPerStep, timeoutMs);
    if ((count == -1 && errno == EINTR) || VekMsg::warnOnError(count, "epoll_wait error")) {
        return;
    }

    timer.processEvents();

    for (int index = 0; index < count; ++index) {
        const int fd = mReady[index].data.fd;
        const uint32_t events = mReady[index].events;
        if (fd == UniqueFd::kNone) {
            continue;
        }
        VEK_LOGV("there are %d file descriptor(s) with events pending", count - index);
        VEK_LOGV("processing event number: %d, handling %d for %d", index, events, fd);
        handleEvent(fd, events);
    }
}

void VekCom::handleEvent(int fd, uint32_t events) {
    if ((events & EPOLLHUP) != 0) {
        VEK_LOGI("[com] file descriptor '%d' sent HUP.", fd);
        removeAndClose(fd);
    } else if ((events & EPOLLIN) != 0) {
        handleInput(fd);
    } else {
        logUnhandledEvent(events);
    }
}

void VekCom::handleInput(int fd) {
    if (!isApprovedFd(fd)) {
        VEK_LOGI("file descriptor %d is not on the approved list, cannot process event", fd);
        removeAndClose(fd);
        return;
    }
    const auto entry = comHandlers.find(fd);
    if (entry == comHandlers.end()) {
        VEK_LOGW("file descriptor '%d' does not have an event handler registered", fd);
        removeAndClose(fd);
        return;
    }

    const ComHandlerObject handler = entry->second;
    VEK_LOGV("file descriptor '%d' is processing events [callback:%p, data:%p]", fd,
             reinterpret_cast<void*>(handler.readCb), handler.data);
    if (handler.readCb != nullptr) {
        handler.readCb(fd, handler.data);
    } else {
        VEK_LOGE("no callback registered");
        clearRead(fd, nullptr);
    }
}

void VekCom::removeAndClose(int fd) {
    removeComEventHandler(fd);
    close(fd);
}

void VekCom::wake() {
    VEK_LOGV("VekCom::wake() EX");
    if (const int result = eventfd_write(wakeFd.get(), 1); result != 0) {
        VEK_LOGW("Error in writing rv: %d, error: %s", result, strerror(errno));
    }
}

void VekCom::clearRead(int fd, void* /*data*/) {
    char chunk[kDrainChunkSize];
    ssize_t result = 0;
    do {
        result = read(fd, chunk, sizeof chunk);
    } while (result > 0);
    if (result < 0 && errno != EAGAIN) {
        VEK_LOGW("Error while clearing the read buffer on fd %d", fd);
    }
}

void VekCom::addApprovedFd(int fd) {
    const std::lock_guard lock(sharedMutex);
    approvedFd.insert(fd);
}

void VekCom::remApprovedFd(int fd) {
    const std::lock_guard lock(sharedMutex);
    approvedFd.erase(fd);
}

bool VekCom::isApprovedFd(int fd) {
    const std::lock_guard lock(sharedMutex);
    return approvedFd.contains(fd);
}
