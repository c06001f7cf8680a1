#pragma once

#include <cstdarg>
#include <filesystem>
#include <optional>

#include "sim/device/Waiting.h"

namespace story {

/// Prints what happens, and ends the process when the story is over or a step does not happen.
class Timeline {
public:
    /// `scratch` is removed at the end, when no destructor will run any more.
    explicit Timeline(std::filesystem::path scratch);

    /// Mixes the library's log into the timeline.
    void showLibraryLog() const;

    void chapter(const char* title);

    /// One line each: `who` has told the daemon, has heard from it, or has done something else.
    [[gnu::format(printf, 3, 4)]] void sent(const char* who, const char* format, ...) const;
    [[gnu::format(printf, 3, 4)]] void heard(const char* who, const char* format, ...) const;
    [[gnu::format(printf, 3, 4)]] void did(const char* who, const char* format, ...) const;

    // Each of these ends the run with `complaint` unless the step has happened.

    void require(bool happened, const char* complaint) const;

    template <typename Message>
    Message require(std::optional<Message> message, const char* complaint) const {
        require(message.has_value(), complaint);
        return *std::move(message);
    }

    template <typename Condition>
    void await(Condition condition, const char* complaint) const {
        require(sim::waitUntil(condition), complaint);
    }

    [[noreturn]] void end(int exitCode) const;

private:
    [[gnu::format(printf, 4, 0)]] void print(const char* who, const char* arrow, const char* format,
                                             va_list arguments) const;

    const std::filesystem::path mScratch;
    const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    int mChapter = 0;
};

}  // namespace story
