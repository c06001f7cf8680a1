#include "modem/VekUmoDsdParcel.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "runtime/Text.h"

namespace {

constexpr char kSeparator = ';';
constexpr size_t kMaxNameLength = 254;

}  // namespace

bool VekUmoDsdParcel::unparcel(const std::vector<uint8_t>& payload,
                               dsd_set_foreground_app_list_req_msg_v01& out) {
    std::istringstream text(std::string(payload.begin(), std::ranges::find(payload, '\0')));
    uint32_t count = 0;
    for (std::string name; std::getline(text, name, kSeparator);) {
        if (name.empty()) {
            continue;
        }
        if (count == kDsdMaxForegroundApps) {
            return false;
        }
        copyText(out.app_names[count++], name.substr(0, kMaxNameLength));
    }
    out.app_names_valid = kUmoTrue;
    out.app_names_len = count;
    return true;
}
