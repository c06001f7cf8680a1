// The loggers. Every operation may be called from any thread.
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>

enum VekLogLevel : int {
    VEK_LOG_VERBOSE = 0,
    VEK_LOG_DEBUG = 1,
    VEK_LOG_INFO = 2,
    VEK_LOG_WARNING = 3,
    VEK_LOG_ERROR = 4,
    VEK_LOG_LEVEL_COUNT,
};

/// The diagnostic ids under which this library logs. The rest of the range is the host's.
enum VekLogModule : int {
    VEK_MODULE_UNDEFINED = 0,
    VEK_MODULE_FIRST = 10350,
    VEK_MODULE_CORE = 10352,
    VEK_MODULE_CAS = 10353,
    VEK_MODULE_CDE = 10354,
    VEK_MODULE_COM = 10355,
    VEK_MODULE_UMO = 10357,
    VEK_MODULE_SRM = 10358,
    VEK_MODULE_GENERIC = 10359,
    VEK_MODULE_NETLINK = 10360,
    VEK_MODULE_CQE = 10371,
    VEK_MODULE_LO = 10379,
    VEK_MODULE_LAST = 10379,
};

/// The base logger: it drops debug messages and sends release messages to the diagnostic sink.
class VekLog {
public:
    using AndroidLogFunction = int (*)(int priority, const char* tag, const char* format, ...);

    /// By level: the diagnostic sink's mask and the Android log's priority.
    static const std::array<uint32_t, VEK_LOG_LEVEL_COUNT> VORP_VERBOSITY_LEVEL;
    static const std::array<uint32_t, VEK_LOG_LEVEL_COUNT> ADB_VERBOSITY_LEVEL;

    /// Set by the host before a VekLogAdb logs; without it such messages are dropped.
    static AndroidLogFunction _libveklog_log_handle;

    virtual ~VekLog() = default;

    [[gnu::format(printf, 6, 7)]] virtual void printLog(int level, int module, const char* file,
                                                        int line, const char* format, ...);
    [[gnu::format(printf, 6, 7)]] virtual void printReleaseLog(int level, int module,
                                                               const char* file, int line,
                                                               const char* format, ...);

    [[gnu::format(printf, 5, 0)]] static void printToVORP(int level, int module, const char* file,
                                                          int line, const char* format,
                                                          va_list arguments);
    [[gnu::format(printf, 3, 0)]] static void printToAdb(int level, int module, const char* format,
                                                         va_list arguments);

    /// The property "persist.vendor.vek.logging.vorp" as a number.
    static int getPropertyValue();
};

/// Sends every message to the diagnostic sink.
class VekLogDiagAdditional : public VekLog {
public:
    [[gnu::format(printf, 6, 7)]] void printLog(int level, int module, const char* file, int line,
                                                const char* format, ...) override;
};

/// Sends every message to the Android log.
class VekLogAdb : public VekLog {
public:
    [[gnu::format(printf, 6, 7)]] void printLog(int level, int module, const char* file, int line,
                                                const char* format, ...) override;
    [[gnu::format(printf, 6, 7)]] void printReleaseLog(int level, int module, const char* file,
                                                       int line, const char* format, ...) override;
};
