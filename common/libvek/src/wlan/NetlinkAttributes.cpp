#include "wlan/NetlinkAttributes.h"

#include <netlink/genl/genl.h>

#include <algorithm>
#include <utility>

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

std::span<uint8_t> payloadOf(const nlattr* attribute) {
    return {static_cast<uint8_t*>(nla_data(attribute)), static_cast<size_t>(nla_len(attribute))};
}

}  // namespace

NetlinkAttributes::NetlinkAttributes(nl_msg* message, bool& damaged) : mDamaged(&damaged) {
    if (message == nullptr || genlmsg_valid_hdr(nlmsg_hdr(message), 0) == 0) {
        reportDamage();
        return;
    }
    const genlmsghdr* header = genlmsg_hdr(nlmsg_hdr(message));
    mKind = header->cmd;
    split({reinterpret_cast<uint8_t*>(genlmsg_attrdata(header, 0)),
           static_cast<size_t>(genlmsg_attrlen(header, 0))});
}

NetlinkAttributes::NetlinkAttributes(int kind, std::span<uint8_t> stream, bool& damaged)
    : mKind(kind), mDamaged(&damaged) {
    split(stream);
}

std::span<uint8_t> NetlinkAttributes::bytes(int type) const {
    const nlattr* attribute = find(type);
    return attribute != nullptr ? payloadOf(attribute) : std::span<uint8_t>();
}

NetlinkAttributes NetlinkAttributes::nest(int type) const {
    return {type, bytes(type), *mDamaged};
}

std::vector<NetlinkAttributes> NetlinkAttributes::list(int type) const {
    const NetlinkAttributes whole = nest(type);
    std::vector<NetlinkAttributes> entries;
    entries.reserve(whole.mAttributes.size());
    for (const nlattr* entry : whole.mAttributes) {
        entries.push_back({nla_type(entry), payloadOf(entry), *mDamaged});
    }
    return entries;
}

void NetlinkAttributes::split(std::span<uint8_t> stream) {
    const auto* attribute = reinterpret_cast<const nlattr*>(stream.data());
    int remaining = static_cast<int>(stream.size());
    while (nla_ok(attribute, remaining) != 0) {
        mAttributes.push_back(attribute);
        attribute = nla_next(attribute, &remaining);
    }
    if (remaining > 0) {
        reportDamage();
    }
}

const nlattr* NetlinkAttributes::find(int type) const {
    // Of several attributes of one type the last one counts, as in the kernel.
    const auto found = std::find_if(mAttributes.rbegin(), mAttributes.rend(),
                                    [type](const nlattr* each) { return nla_type(each) == type; });
    return found != mAttributes.rend() ? *found : nullptr;
}

bool NetlinkAttributes::holdsAtLeast(int type, size_t size) const {
    if (bytes(type).size() >= size) {
        return true;
    }
    if (has(type)) {
        reportDamage();
    }
    return false;
}

void NetlinkAttributes::reportDamage() const {
    if (!std::exchange(*mDamaged, true)) {
        VEK_LOGE("nl80211: Received a message with a truncated or oversized attribute");
    }
}
