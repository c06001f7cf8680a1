#include "thread/WorkThread.h"

#include <pthread.h>
#include <semaphore.h>

#include <thread>

namespace standin {
namespace {

thread_local const WorkThread* tCurrent = nullptr;

}  // namespace

WorkThread::WorkThread(const char* name) {
    std::thread([this, name] { run(name); }).detach();
}

void WorkThread::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mMutex);
        mWork.push_back(std::move(work));
    }
    mWorkArrived.notify_one();
}

void WorkThread::call(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    // A POSIX semaphore may be destroyed as soon as its waiter returns, even while the poster is
    // still inside sem_post.
    sem_t done;
    sem_init(&done, 0, 0);
    post([&] {
        work();
        sem_post(&done);
    });
    while (sem_wait(&done) != 0) {
    }
    sem_destroy(&done);
}

bool WorkThread::isCurrent() const {
    return tCurrent == this;
}

void WorkThread::run(const char* name) {
    tCurrent = this;
    pthread_setname_np(pthread_self(), name);
    for (;;) {
        std::unique_lock lock(mMutex);
        mWorkArrived.wait(lock, [this] { return !mWork.empty(); });
        const std::function<void()> work = std::move(mWork.front());
        mWork.pop_front();
        lock.unlock();
        work();
    }
}

}  // namespace standin
