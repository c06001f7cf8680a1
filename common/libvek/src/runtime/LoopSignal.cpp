#include "runtime/LoopSignal.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstring>

#include "runtime/VekMsg.h"

LoopSignal::LoopSignal(VekCom& com, Options options)
    : mCom(com), mOptions(options), mFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    VekMsg::abortOnError(fd(), "Cannot create eventfd instance");
}

void LoopSignal::watch(ComEventCallback onRaised, void* data) {
    mCom.addComEventHandler(fd(), onRaised, data, nullptr, mOptions.events);
}

LoopSignal::~LoopSignal() {
    mCom.removeComEventHandler(fd());
}

bool LoopSignal::raise() const {
    const int result = eventfd_write(fd(), 1);
    if (result == 0) {
        return true;
    }
    const VekLogModule kLogModule = mOptions.logModule;
    const char* error = strerror(errno);
    switch (mOptions.wording) {
        case Wording::STANDARD:
            VEK_LOGE("Error in writing rv: %d, error: %s", result, error);
            break;
        case Wording::TERSE:
            VEK_LOGE("error in writing rv:%d, error:%s", result, error);
            break;
        case Wording::WITH_FD:
            VEK_LOGE("Error in writing rv: %d, error: %s, for fd[%d]", result, error, fd());
            break;
    }
    return false;
}

bool LoopSignal::acknowledge(int fd, VekLogModule logModule) {
    // One read empties an eventfd, however often it was written.
    eventfd_t count = 0;
    if (eventfd_read(fd, &count) != 0 && errno != EAGAIN) {
        VEK_RELEASE_LOG(VEK_LOG_ERROR, logModule, "Error while clearing the read buffer on fd %d",
                        fd);
        return false;
    }
    return true;
}
