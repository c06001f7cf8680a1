// One generic-netlink request and the kernel's rules for answering it.
#pragma once

#include <linux/genetlink.h>

#include "sim/wlan/NetlinkBytes.h"

namespace sim::netlink {

struct Request {
    Request(uint32_t port, const Bytes& datagram);

    bool isDump() const { return (header.nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP; }
    /// Empty, or 0, when the attribute is absent.
    Bytes bytes(int type) const;
    uint32_t u32(int type) const { return recordOf<uint32_t>(bytes(type)); }

    uint32_t port;
    nlmsghdr header;
    uint8_t command;
    std::map<int, Bytes> attributes;
};

struct Reply {
    /// An errno value, in place of any messages.
    int error = 0;
    std::vector<Bytes> messages = {};
};

/// The datagrams that carry `reply`: a dump packed into pages and closed by NLMSG_DONE, anything
/// else followed by its acknowledgement or error.
std::vector<Bytes> frame(const Request& request, const Reply& reply);

}  // namespace sim::netlink
