/*
 * Builds netlink messages as byte strings and takes them apart again. Building goes from the
 * inside out: attributes are joined into a payload, and message() puts a header before it. Parsing
 * goes through split(), which serves both messages and attributes.
 */
#include "sim/wlan/NetlinkBytes.h"

#include <linux/genetlink.h>

#include <algorithm>

namespace sim::netlink {
namespace {

// Adds zeros up to a multiple of 4, so 5 bytes become 8 and 8 stay 8. Attributes and messages
// share this alignment.
Bytes padded(Bytes bytes) {
    bytes.resize(NLMSG_ALIGN(bytes.size()));
    return bytes;
}

// Both ends are clamped to the size, so attributesOf() gets an empty result from a datagram
// shorter than its headers.
Bytes slice(const Bytes& bytes, size_t from, size_t to) {
    const auto at = [&](size_t offset) { return bytes.data() + std::min(offset, bytes.size()); };
    return {at(from), at(to)};
}

/// Cuts a stream into the records whose headers give their lengths in the field `length`.
template <typename Header, typename Length>
std::vector<Bytes> split(const Bytes& stream, Length Header::*length) {
    std::vector<Bytes> records;
    for (size_t offset = 0; offset < stream.size();) {
        const size_t size = recordOf<Header>(stream, offset).*length;
        // A length of 0 would keep the loop on the spot for ever, and one beyond the rest would
        // run past the end. The records before the bad one are kept.
        if (size < sizeof(Header) || size > stream.size() - offset) {
            break;
        }
        records.push_back(slice(stream, offset, offset + size));
        offset += NLMSG_ALIGN(size);
    }
    return records;
}

}  // namespace

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes whole;
    for (const Bytes& part : parts) {
        append(whole, part);
    }
    return whole;
}

void append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes attribute(int type, const Bytes& payload) {
    // The length counts the 4-byte header but not the padding: 1 byte of payload gives 5. It has
    // 16 bits, so header and payload together must stay below 65536 bytes.
    const nlattr header = {.nla_len = static_cast<uint16_t>(sizeof header + payload.size()),
                           .nla_type = static_cast<uint16_t>(type)};
    return padded(join({bytesOf(header), payload}));
}

Bytes textAttribute(int type, std::string_view text) {
    Bytes payload(text.begin(), text.end());
    payload.push_back('\0');
    return attribute(type, payload);
}

Bytes u32Attribute(int type, uint32_t value) {
    return attribute(type, bytesOf(value));
}

Bytes message(int type, const Bytes& payload) {
    nlmsghdr header{};
    header.nlmsg_len = static_cast<uint32_t>(sizeof header + payload.size());
    header.nlmsg_type = static_cast<uint16_t>(type);
    return padded(join({bytesOf(header), payload}));
}

Bytes genericMessage(int family, int command, const Bytes& attributes) {
    const genlmsghdr header = {.cmd = static_cast<uint8_t>(command), .version = 1, .reserved = 0};
    return message(family, join({bytesOf(header), attributes}));
}

Bytes attributesOf(const Bytes& genericMessage) {
    return slice(genericMessage, sizeof(nlmsghdr) + sizeof(genlmsghdr), genericMessage.size());
}

std::map<int, Bytes> parseAttributes(const Bytes& stream) {
    std::map<int, Bytes> payloads;
    for (const Bytes& each : split(stream, &nlattr::nla_len)) {
        // The mask drops the flag bits, so a nest is found under its plain type. Of two attributes
        // with the same type, the last wins.
        payloads[recordOf<nlattr>(each).nla_type & NLA_TYPE_MASK] =
            slice(each, sizeof(nlattr), each.size());
    }
    return payloads;
}

std::vector<Bytes> splitMessages(const Bytes& stream) {
    return split(stream, &nlmsghdr::nlmsg_len);
}

}  // namespace sim::netlink
