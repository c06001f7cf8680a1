// Waiting for what other threads do, always with a deadline.
#pragma once

#include <chrono>
#include <thread>

namespace sim {

using Duration = std::chrono::steady_clock::duration;

/// How long anything that is bound to happen may take, on a loaded machine under a sanitizer.
inline constexpr Duration kPatience = std::chrono::seconds(10);

/// Polls `condition` until it holds (true) or the time is up (false).
template <typename Condition>
bool waitUntil(Condition condition, Duration patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace sim
