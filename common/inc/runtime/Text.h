// Text in fixed-width fields and in log lines.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

/// The text of a field, which need not be terminated when it is full.
template <size_t Width>
std::string_view textOf(const char (&field)[Width]) {
    return {field, strnlen(field, Width)};
}

/// Fills `field` with `text`, cut to leave room for the terminator, and zeroes the rest.
/// Answers whether the whole text fitted.
template <size_t Width>
bool copyText(char (&field)[Width], std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const size_t length = text.copy(field, Width - 1);
    std::fill(field + length, field + Width, '\0');
    return length == text.size();
}

/// Cuts a field that may be full, so that it ends in a terminator.
template <size_t Width>
void terminateText(char (&field)[Width]) {
    field[Width - 1] = '\0';
}

template <size_t Width>
bool sameText(const char (&left)[Width], const char (&right)[Width]) {
    return strncmp(left, right, Width) == 0;
}

/// Makes a text that may be null fit for "%s".
constexpr const char* orNull(const char* text) {
    return text != nullptr ? text : "(null)";
}

constexpr const char* boolText(bool value) {
    return value ? "true" : "false";
}

/// How the outcome of a call to a peer is printed.
constexpr const char* outcomeText(bool succeeded) {
    return succeeded ? "success" : "fail";
}
