#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Keeps what reaches the diagnostic sink and the Android log while it lives. One at a time;
/// any thread.
class LogRecorder {
public:
    struct DiagLine {
        int module;
        uint32_t mask;
        std::string text;
    };

    struct AndroidLine {
        int priority;
        std::string tag;
        std::string text;

        bool operator==(const AndroidLine&) const = default;
    };

    LogRecorder();
    ~LogRecorder();

    /// How many lines of the diagnostic sink hold `text`.
    size_t count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    /// Waits until at least `times` lines hold `text`.
    bool waitFor(std::string_view text, size_t times = 1) const;

    /// The next thread to log a line that holds `text` stays in that log call, once the line is
    /// recorded, until release() or the end of the recorder; for seeing what other threads can do
    /// at that moment. The thread gives up waiting after a while. An empty text holds nobody.
    void holdAt(std::string_view text);
    /// Lets every held thread go on.
    void release();

    std::vector<DiagLine> diagLines() const;
    std::vector<AndroidLine> androidLines() const;

    void clear();
};
