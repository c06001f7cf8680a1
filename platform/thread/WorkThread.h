#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace standin {

/// A thread of the platform's own, which does its work in the order given. It runs until the
/// process ends, so the object is never destroyed.
class WorkThread {
public:
    /// `name` is a literal.
    explicit WorkThread(const char* name);

    void post(std::function<void()> work);
    /// Returns when `work` is done; on the thread itself, does it at once.
    void call(const std::function<void()>& work);
    bool isCurrent() const;

private:
    [[noreturn]] void run(const char* name);

    std::mutex mMutex;
    std::condition_variable mWorkArrived;
    std::deque<std::function<void()>> mWork;
};

}  // namespace standin
