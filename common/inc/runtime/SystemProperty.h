#pragma once

#include <string>

/// The value of a system property, or `fallback` when it is unset or cannot be read. Any thread.
std::string readProperty(const char* key, const char* fallback);
