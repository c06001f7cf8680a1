// Modem messages as plain bytes.
#pragma once

#include <initializer_list>

#include "sim/device/RecordBytes.h"

namespace sim {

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
