// Modem messages as plain bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

template <typename Record>
Bytes bytesOf(const Record& record) {
    const auto* first = reinterpret_cast<const uint8_t*>(&record);
    return {first, first + sizeof(record)};
}

/// The record at `offset`. What `bytes` lacks of it is zero.
template <typename Record>
Record recordOf(const Bytes& bytes, size_t offset = 0) {
    Record record{};
    if (offset < bytes.size()) {
        std::memcpy(&record, &bytes[offset], std::min(sizeof(record), bytes.size() - offset));
    }
    return record;
}

struct BytesAt {
    size_t offset;
    Bytes bytes;
};

/// A message of `size` bytes that is zero but for `fields`: `message(8, {{0, {1}}, {4, {2}}})`.
inline Bytes message(size_t size, std::initializer_list<BytesAt> fields = {}) {
    Bytes bytes(size);
    for (const BytesAt& field : fields) {
        for (size_t i = 0; i < field.bytes.size(); ++i) {
            bytes.at(field.offset + i) = field.bytes[i];
        }
    }
    return bytes;
}

}  // namespace sim
