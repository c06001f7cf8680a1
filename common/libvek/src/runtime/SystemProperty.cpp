#include "runtime/SystemProperty.h"

#include "android/Properties.h"
#include "runtime/Text.h"

std::string readProperty(const char* key, const char* fallback) {
    char value[PROPERTY_VALUE_MAX] = {};
    if (property_get(key, value, fallback) < 0) {
        return fallback;
    }
    return std::string(textOf(value));
}
