#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

/// The most recent lines of a named log, kept in memory for dumps. Any thread.
class LocalLogBuffer {
public:
    /// The buffer is trimmed to `limit` before each addition, so it holds up to one line more.
    LocalLogBuffer(std::string name, int limit);

    void addLog(std::string line);
    /// Adds the message behind the local date and time.
    void addLogWithTimestamp(std::string message);

    /// Prints the lines to the Android log.
    void toLogcat() const;

    /// Oldest first.
    std::vector<std::string> getLogs() const;

private:
    /// Oldest first; guarded by mMutex.
    std::deque<std::string> mLines;
    const std::string mName;
    const int mLimit;
    mutable std::mutex mMutex;
};
