#include "services/rcs/SerialWorker.h"

#include <utility>

#include "services/rcs/DetachedThread.h"

SerialWorker::~SerialWorker() {
    std::unique_lock lock(mMutex);
    mStopped.wait(lock, [this] { return !mRunning; });
}

void SerialWorker::post(Job job) {
    const std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
    if (!std::exchange(mRunning, true)) {
        startDetachedThread(threadMain, this);
    }
}

void* SerialWorker::threadMain(void* data) {
    auto& self = *static_cast<SerialWorker*>(data);
    while (const Job job = self.takeNext()) {
        job();
    }
    return nullptr;
}

SerialWorker::Job SerialWorker::takeNext() {
    const std::lock_guard lock(mMutex);
    if (mJobs.empty()) {
        mRunning = false;
        // Under the lock, because whoever waits for this is about to destroy the worker.
        mStopped.notify_all();
        return nullptr;
    }
    Job job = std::move(mJobs.front());
    mJobs.pop_front();
    return job;
}
