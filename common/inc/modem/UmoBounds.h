#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

/// The entries of a record's array that its `count` field claims, as far as the array has them.
template <typename Entry, size_t Capacity>
std::span<const Entry> entriesOf(const Entry (&array)[Capacity], uint32_t count) {
    return {array, std::min<size_t>(count, Capacity)};
}
