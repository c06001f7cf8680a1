// The Android log. Any thread.
#pragma once

enum AndroidLogPriority : int {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
};

/// Returns a negative value when the line was not written.
[[gnu::format(printf, 3, 4)]] int __android_log_print(int priority, const char* tag,
                                                      const char* format, ...);
