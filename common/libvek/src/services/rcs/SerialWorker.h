#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

/// Runs jobs that may block, one at a time and in the order given, on a thread that exists only
/// while there are any.
class SerialWorker {
public:
    using Job = std::function<void()>;

    /// Waits until every job has run.
    ~SerialWorker();

    /// Any thread. No lock is held while a job runs or is destroyed.
    void post(Job job);

private:
    static void* threadMain(void* data);

    /// An empty job when there is none, which also tells the thread to end.
    Job takeNext();

    /// Guards the two below.
    std::mutex mMutex;
    std::deque<Job> mJobs;
    bool mRunning = false;
    std::condition_variable mStopped;
};
