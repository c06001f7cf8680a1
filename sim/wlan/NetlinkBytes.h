// Netlink as the kernel writes and reads it, without libnl, so that the two check each other.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "sim/device/RecordBytes.h"

namespace sim::netlink {

Bytes join(std::initializer_list<Bytes> parts);
void append(Bytes& bytes, const Bytes& more);

/// An attribute with its padding. A nest is an attribute whose payload is attributes.
Bytes attribute(int type, const Bytes& payload = {});
Bytes textAttribute(int type, std::string_view text);
Bytes u32Attribute(int type, uint32_t value);

/// Flags, sequence number and port id are 0.
Bytes message(int type, const Bytes& payload);
Bytes genericMessage(int family, int command, const Bytes& attributes);

/// What follows the generic-netlink header of a message.
Bytes attributesOf(const Bytes& genericMessage);
/// The payloads by type, as far as the stream is well-formed.
std::map<int, Bytes> parseAttributes(const Bytes& stream);
/// Messages that stand back to back, as far as the stream is well-formed.
std::vector<Bytes> splitMessages(const Bytes& stream);

}  // namespace sim::netlink
