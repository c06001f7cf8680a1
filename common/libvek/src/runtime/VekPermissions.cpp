#include "runtime/VekPermissions.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

/// A group id, or the start of a program name.
using PermissionInfo = std::variant<int, std::string_view>;

constexpr int kRootGid = 0;
constexpr int kSystemGid = 1000;
constexpr int kShellGid = 2000;
constexpr int kInetGid = 3003;

constexpr PermissionInfo kAllowed[] = {
    kRootGid, kSystemGid, kShellGid, kInetGid, "android.browser", "/system/bin/vekd",
};

}  // namespace

bool VekPermissions::isGidAllowed(int gid) const {
    return std::ranges::find(kAllowed, PermissionInfo(gid)) != std::end(kAllowed);
}

bool VekPermissions::isNameAllowed(const char* name) const {
    return name != nullptr && std::ranges::any_of(kAllowed, [name](const PermissionInfo& entry) {
               const auto* prefix = std::get_if<std::string_view>(&entry);
               return prefix != nullptr && std::string_view(name).starts_with(*prefix);
           });
}

bool VekPermissions::isAppAllowed(int pid, int gid) const {
    VEK_LOGI("PID= %d GID= %d", pid, gid);
    if (!isGidAllowed(gid)) {
        std::string name;
        const bool isNamed = VekUtils::GetAppName(pid, name);
        VEK_LOGI("Appname: %s", name.c_str());
        if (!isNamed) {
            VEK_LOGE("unable to get appname of process with pid=%d", pid);
            return false;
        }
        VEK_LOGI("Checking app %s", name.c_str());
        if (!isNameAllowed(name.c_str())) {
            VEK_LOGI("Detected unacceptable application.");
            return false;
        }
    }
    VEK_LOGI("Detected acceptable application.");
    return true;
}
