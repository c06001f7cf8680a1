// How the library logs. A source file names its module once,
//
//     constexpr VekLogModule kLogModule = VEK_MODULE_COM;
//
// and then uses the macros below from any thread. They leave errno as it was.
#pragma once

#include "runtime/VekLog.h"

class VekMsg {
public:
    /// The global logger, a VekLogDiagAdditional from the moment the library is loaded.
    static VekLog* vek_log_class_ptr;

    /// Logs `description` and errno and ends the process when a system call returned -1.
    static void abortOnError(int result, const char* description);

    /// Logs `description` and errno and answers true when a system call returned -1.
    static bool warnOnError(int result, const char* description);
};

/// For shared code that logs on behalf of its owner's module.
#define VEK_DEBUG_LOG(level, module, ...) \
    VekMsg::vek_log_class_ptr->printLog(level, module, __FILE__, __LINE__, __VA_ARGS__)
#define VEK_RELEASE_LOG(level, module, ...) \
    VekMsg::vek_log_class_ptr->printReleaseLog(level, module, __FILE__, __LINE__, __VA_ARGS__)

#define VEK_LOGV(...) VEK_DEBUG_LOG(VEK_LOG_VERBOSE, kLogModule, __VA_ARGS__)
#define VEK_LOGD(...) VEK_DEBUG_LOG(VEK_LOG_DEBUG, kLogModule, __VA_ARGS__)
#define VEK_LOGI(...) VEK_DEBUG_LOG(VEK_LOG_INFO, kLogModule, __VA_ARGS__)
#define VEK_LOGW(...) VEK_RELEASE_LOG(VEK_LOG_WARNING, kLogModule, __VA_ARGS__)
#define VEK_LOGE(...) VEK_RELEASE_LOG(VEK_LOG_ERROR, kLogModule, __VA_ARGS__)

/// Debug and info messages that even the base logger keeps.
#define VEK_RELEASE_LOGD(...) VEK_RELEASE_LOG(VEK_LOG_DEBUG, kLogModule, __VA_ARGS__)
#define VEK_RELEASE_LOGI(...) VEK_RELEASE_LOG(VEK_LOG_INFO, kLogModule, __VA_ARGS__)
