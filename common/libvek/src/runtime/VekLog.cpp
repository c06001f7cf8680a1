#include "runtime/VekLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "android/Log.h"
#include "diag/DiagSink.h"
#include "runtime/SystemProperty.h"
#include "runtime/VekTypes.h"

namespace {

constexpr size_t kMessageSize = 512;
constexpr char kAndroidTag[] = "MIRVA";
constexpr char kUndefinedModule[] = "UNDEFINED";

/// From VEK_MODULE_FIRST on, which has no name.
constexpr std::array<const char*, VEK_MODULE_LAST - VEK_MODULE_FIRST + 1> kModuleNames = {
    nullptr,        "CAC",       "CORE",        "CORE:CAS", "CORE:CDE", "CORE:COM",
    "CORE:LEE",     "CORE:UMO",  "CORE:SRM",    "GENERIC",  "NETLINK",  "NIMS",
    "NSRM",         "NSRM:CORE", "NSRM:GATESM", "NSRM:TRG", "PLCY",     "PLCY:ANDSF",
    "TEST",         "WQE",       "WQE:BQE",     "WQE:CQE",  "WQE:ICD",  "WQE:IFSEL",
    "WQE:IFSELRSM", "ATP",       "ATP:PLCY",    "ATP:RPRT", "WQE:DBQE", "LO",
};

/// Callers log a failure first and look at errno afterwards.
class ErrnoKeeper {
public:
    ~ErrnoKeeper() { errno = mErrno; }

private:
    const int mErrno = errno;
};

/// Writes the message, behind "|moduleName| " when there is a name, and cuts it to fit.
[[gnu::format(printf, 3, 0)]] void formatMessage(char (&text)[kMessageSize], const char* moduleName,
                                                 const char* format, va_list arguments) {
    const int prefix = moduleName ? snprintf(text, kMessageSize, "|%s| ", moduleName) : 0;
    vsnprintf(text + prefix, kMessageSize - prefix, format, arguments);
}

const char* moduleNameOf(int module) {
    const bool isListed = isBetween<int>(module, VEK_MODULE_FIRST, VEK_MODULE_LAST);
    return isListed ? kModuleNames[module - VEK_MODULE_FIRST] : kUndefinedModule;
}

}  // namespace

const std::array<uint32_t, VEK_LOG_LEVEL_COUNT> VekLog::VORP_VERBOSITY_LEVEL = {
    DIAG_MASK_LOW, DIAG_MASK_LOW, DIAG_MASK_MEDIUM, DIAG_MASK_HIGH, DIAG_MASK_ERROR};
const std::array<uint32_t, VEK_LOG_LEVEL_COUNT> VekLog::ADB_VERBOSITY_LEVEL = {
    ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR};

VekLog::AndroidLogFunction VekLog::_libveklog_log_handle = nullptr;

void VekLog::printToVORP(int level, int module, const char* file, int line, const char* format,
                         va_list arguments) {
    const ErrnoKeeper errnoKeeper;
    const bool isUndefined = module == VEK_MODULE_UNDEFINED;
    char text[kMessageSize];
    formatMessage(text, isUndefined ? kUndefinedModule : nullptr, format, arguments);

    const DiagDescriptor descriptor = {
        .line = static_cast<uint16_t>(line),
        .moduleId = static_cast<uint16_t>(isUndefined ? VEK_MODULE_FIRST : module),
        .mask = VORP_VERBOSITY_LEVEL[level],
        .format = "%s",
        .file = file,
    };
    msg_sprintf(&descriptor, text);
}

void VekLog::printToAdb(int level, int module, const char* format, va_list arguments) {
    if (_libveklog_log_handle == nullptr) {
        return;
    }
    const ErrnoKeeper errnoKeeper;
    char text[kMessageSize];
    formatMessage(text, moduleNameOf(module), format, arguments);
    _libveklog_log_handle(static_cast<int>(ADB_VERBOSITY_LEVEL[level]), kAndroidTag, "%s", text);
}

int VekLog::getPropertyValue() {
    return atoi(readProperty("persist.vendor.vek.logging.vorp", "0").c_str());
}

void VekLog::printLog(int /*level*/, int /*module*/, const char* /*file*/, int /*line*/,
                      const char* /*format*/, ...) {}

void VekLog::printReleaseLog(int level, int module, const char* file, int line, const char* format,
                             ...) {
    va_list arguments;
    va_start(arguments, format);
    printToVORP(level, module, file, line, format, arguments);
    va_end(arguments);
}

void VekLogDiagAdditional::printLog(int level, int module, const char* file, int line,
                                    const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printToVORP(level, module, file, line, format, arguments);
    va_end(arguments);
}

void VekLogAdb::printLog(int level, int module, const char* /*file*/, int /*line*/,
                         const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printToAdb(level, module, format, arguments);
    va_end(arguments);
}

void VekLogAdb::printReleaseLog(int level, int module, const char* /*file*/, int /*line*/,
                                const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printToAdb(level, module, format, arguments);
    va_end(arguments);
}
