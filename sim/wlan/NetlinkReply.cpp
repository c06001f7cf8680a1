/*
 * Decodes a generic-netlink request and lays out the datagrams that answer it. frame() chooses
 * between an error, a paged dump and single messages. Whatever goes out passes through
 * addressed(), which copies the sequence number and port of the request so that the sender can
 * match the answer.
 */
#include "sim/wlan/NetlinkReply.h"

#include <cstring>

namespace sim::netlink {
namespace {

constexpr size_t kPageSize = 4096;

struct GenericHeader {
    nlmsghdr netlink;
    genlmsghdr generic;
};

Bytes addressed(Bytes message, const Request& request, uint16_t flags) {
    auto header = recordOf<nlmsghdr>(message);
    header.nlmsg_flags = flags;
    header.nlmsg_seq = request.header.nlmsg_seq;
    header.nlmsg_pid = request.port;
    memcpy(message.data(), &header, sizeof header);
    return message;
}

Bytes acknowledgement(const Request& request, int error) {
    // Netlink carries errors as negative errno values, and 0 means success. The flag tells the
    // reader that just the header of the request is echoed.
    const nlmsgerr outcome = {.error = -error, .msg = request.header};
    return addressed(message(NLMSG_ERROR, bytesOf(outcome)), request, NLM_F_CAPPED);
}

std::vector<Bytes> frameDump(const Request& request, std::vector<Bytes> messages) {
    messages.push_back(message(NLMSG_DONE, bytesOf(0)));
    std::vector<Bytes> datagrams;
    for (const Bytes& each : messages) {
        // Messages of 3000, 1000 and 200 bytes give datagrams of 4000 and 200. A message larger
        // than a page is not cut but gets its own datagram.
        if (datagrams.empty() || datagrams.back().size() + each.size() > kPageSize) {
            datagrams.emplace_back();
        }
        append(datagrams.back(), addressed(each, request, NLM_F_MULTI));
    }
    return datagrams;
}

}  // namespace

Request::Request(uint32_t port, const Bytes& datagram)
    : port(port),
      header(recordOf<nlmsghdr>(datagram)),
      command(recordOf<GenericHeader>(datagram).generic.cmd),
      attributes(parseAttributes(attributesOf(datagram))) {}

Bytes Request::bytes(int type) const {
    const auto found = attributes.find(type);
    return found != attributes.end() ? found->second : Bytes();
}

std::vector<Bytes> frame(const Request& request, const Reply& reply) {
    // An error goes out even if the request did not ask for an acknowledgement.
    if (reply.error != 0) {
        return {acknowledgement(request, reply.error)};
    }
    if (request.isDump()) {
        return frameDump(request, reply.messages);
    }
    std::vector<Bytes> datagrams;
    datagrams.reserve(reply.messages.size() + 1);
    for (const Bytes& each : reply.messages) {
        datagrams.push_back(addressed(each, request, 0));
    }
    if ((request.header.nlmsg_flags & NLM_F_ACK) != 0) {
        datagrams.push_back(acknowledgement(request, 0));
    }
    return datagrams;
}

}  // namespace sim::netlink
