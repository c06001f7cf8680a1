#include "runtime/VekMsg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/Text.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_GENERIC;

/// Ready before any static initialiser runs and never destroyed, so that whatever is built at load
/// or destroyed at exit can log.
constinit union DefaultLogger {
    constexpr DefaultLogger() : logger() {}
    ~DefaultLogger() {}

    VekLogDiagAdditional logger;
} gDefault;

void logErrno() {
    VEK_LOGE("    %s (Errno %d)", strerror(errno), errno);
}

}  // namespace

constinit VekLog* VekMsg::vek_log_class_ptr = &gDefault.logger;

void VekMsg::abortOnError(int result, const char* description) {
    if (result == -1) {
        VEK_LOGE("Critical Error, Aborting: %s", orNull(description));
        logErrno();
        abort();
    }
}

bool VekMsg::warnOnError(int result, const char* description) {
    if (result != -1) {
        return false;
    }
    VEK_LOGE("Error: %s", orNull(description));
    logErrno();
    return true;
}
