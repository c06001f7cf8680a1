#include "hidl/HidlThread.h"

#include <pthread.h>
#include <semaphore.h>

#include <thread>

#include "hidl/StandIn.h"

namespace standin {
namespace {

thread_local bool tIsHidlThread = false;

}  // namespace

HidlThread& HidlThread::instance() {
    static HidlThread& thread = *new HidlThread;
    return thread;
}

HidlThread::HidlThread() {
    std::thread([this] { run(); }).detach();
}

void HidlThread::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mMutex);
        mWork.push_back(std::move(work));
    }
    mWorkArrived.notify_one();
}

bool HidlThread::isCurrent() {
    return tIsHidlThread;
}

void HidlThread::run() {
    tIsHidlThread = true;
    pthread_setname_np(pthread_self(), "hidl");
    for (;;) {
        std::unique_lock lock(mMutex);
        mWorkArrived.wait(lock, [this] { return !mWork.empty(); });
        const std::function<void()> work = std::move(mWork.front());
        mWork.pop_front();
        lock.unlock();
        work();
    }
}

void transact(const std::function<void()>& call) {
    if (HidlThread::isCurrent()) {
        call();
        return;
    }
    // A POSIX semaphore may be destroyed as soon as its waiter returns, even while the poster is
    // still inside sem_post.
    sem_t done;
    sem_init(&done, 0, 0);
    HidlThread::instance().post([&] {
        call();
        sem_post(&done);
    });
    while (sem_wait(&done) != 0) {
    }
    sem_destroy(&done);
}

}  // namespace standin

void android::hardware::configureRpcThreadpool(size_t /*maxThreads*/, bool /*callerWillJoin*/) {
    standin::HidlThread::instance();
}
