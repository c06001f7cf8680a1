#include "wlan/VendorCommands.h"

#include <linux/nl80211.h>
#include <netlink/attr.h>

namespace {

enum TosAttribute : int {
    TOS_ATTR_ACCESS_CATEGORY = 1,
    TOS_ATTR_START = 2,
};

enum AccessCategory : uint8_t {
    ACCESS_CATEGORY_VIDEO = 2,
    ACCESS_CATEGORY_VOICE = 3,
};

/// Any other type of call goes without a category.
int putAccessCategory(nl_msg* message, CallType type) {
    switch (type) {
        case CALL_TYPE_VOICE:
            return nla_put_u8(message, TOS_ATTR_ACCESS_CATEGORY, ACCESS_CATEGORY_VOICE);
        case CALL_TYPE_VIDEO:
            return nla_put_u8(message, TOS_ATTR_ACCESS_CATEGORY, ACCESS_CATEGORY_VIDEO);
    }
    return 0;
}

}  // namespace

const nlattr* putTosVendorData(nl_msg* message, CallType type, bool start) {
    nlattr* nest = nla_nest_start(message, NL80211_ATTR_VENDOR_DATA);
    const bool built = nest != nullptr && putAccessCategory(message, type) == 0 &&
                       nla_put_u8(message, TOS_ATTR_START, start ? 1 : 0) == 0 &&
                       nla_nest_end(message, nest) == 0;
    return built ? nest : nullptr;
}
