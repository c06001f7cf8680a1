#pragma once

#include <cstddef>

/// One row of a constant table of printable names.
template <typename Enum>
struct NamedValue {
    Enum value;
    const char* name;
};

/// The name of `value` in `table`, or `fallback` when it has no row.
template <typename Enum, size_t Rows>
constexpr const char* nameOf(Enum value, const NamedValue<Enum> (&table)[Rows],
                             const char* fallback) {
    for (const NamedValue<Enum>& row : table) {
        if (row.value == value) {
            return row.name;
        }
    }
    return fallback;
}
