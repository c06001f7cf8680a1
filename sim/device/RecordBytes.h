// Between a record and the bytes as which it travels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

template <typename Record>
Bytes bytesOf(const Record& record) {
    const auto* first = reinterpret_cast<const uint8_t*>(&record);
    return {first, first + sizeof record};
}

/// The record at `offset`. What `bytes` lacks of it is zero.
template <typename Record>
Record recordOf(const Bytes& bytes, size_t offset = 0) {
    Record record{};
    if (offset < bytes.size()) {
        memcpy(&record, &bytes[offset], std::min(sizeof record, bytes.size() - offset));
    }
    return record;
}

}  // namespace sim
