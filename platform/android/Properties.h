// System properties. Any thread.
#pragma once

/// Room for a value and its terminator.
inline constexpr int PROPERTY_VALUE_MAX = 92;

/// Copies the value of `key`, or `fallback` (which may be null) when it is unset or empty, into
/// the PROPERTY_VALUE_MAX bytes at `value`. Returns its length, or -1 on failure.
int property_get(const char* key, char* value, const char* fallback);

/// Returns 0, or -1 on failure.
int property_set(const char* key, const char* value);
