#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace standin {

/// The one thread on which client calls and death notifications arrive, in the order sent.
class HidlThread {
public:
    /// Starts the thread on first use; it runs until the process ends.
    static HidlThread& instance();

    void post(std::function<void()> work);
    static bool isCurrent();

private:
    HidlThread();
    [[noreturn]] void run();

    std::mutex mMutex;
    std::condition_variable mWorkArrived;
    std::deque<std::function<void()>> mWork;
};

}  // namespace standin
