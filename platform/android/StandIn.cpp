/*
 * Plays the part of the Android platform in memory: properties, wake locks, vendor information and
 * the log. All state sits in one Device, reached through withDevice and its mutex. The calls that
 * can be told to fail go through unlessFailing, which answers -1 with errno set to EIO; the
 * functions in standin change or read the same state from the simulation's side.
 */
#include "android/StandIn.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "android/Log.h"
#include "android/Properties.h"
#include "android/VendorInfo.h"
#include "android/WakeLock.h"

namespace {

using standin::AndroidCall;

// A longer line reaches the reader cut to 1023 characters.
constexpr size_t kLogLineSize = 1024;

struct Device {
    std::mutex mutex;
    std::map<std::string, std::string> properties;
    std::set<std::string> wakeLocks;
    std::set<AndroidCall> failing;
    int vendorEnhancedInfo = VENDOR_ENHANCED_BIT;
    standin::AndroidLogReader logReader = nullptr;
};

/// Never destroyed, because detached threads use it until the process is gone.
Device& theDevice() {
    static Device& device = *new Device;
    return device;
}

/// Runs `access` on the device's state, under its lock.
template <typename Access>
auto withDevice(Access access) {
    Device& device = theDevice();
    // The mutex is not recursive, so access must not call back into a function of this file that
    // locks it.
    const std::lock_guard lock(device.mutex);
    return access(device);
}

/// Runs `call` as withDevice does, unless it has been told to fail.
template <typename Call>
int unlessFailing(AndroidCall which, Call call) {
    return withDevice([&](Device& device) {
        // Checked under the same lock as the call itself, so setFailing takes effect either wholly
        // before a call or wholly after it.
        if (device.failing.contains(which)) {
            errno = EIO;
            return -1;
        }
        return call(device);
    });
}

}  // namespace

int property_get(const char* key, char* value, const char* fallback) {
    // Done before the failure check, so that a caller who ignores the -1 still reads an empty
    // string.
    value[0] = '\0';
    return unlessFailing(AndroidCall::PROPERTY_GET, [&](Device& device) {
        const auto stored = device.properties.find(key);
        const bool isSet = stored != device.properties.end() && !stored->second.empty();
        // With no stored value and a null fallback, value stays empty and the result is 0.
        if (const char* text = isSet ? stored->second.c_str() : fallback) {
            // Only a fallback can be cut short here, to 91 characters, because property_set
            // refuses longer values. The length returned is that of the copy.
            snprintf(value, PROPERTY_VALUE_MAX, "%s", text);
        }
        return static_cast<int>(strlen(value));
    });
}

int property_set(const char* key, const char* value) {
    // The longest value accepted is 91 characters, which leaves room for the terminator.
    if (strlen(value) >= PROPERTY_VALUE_MAX) {
        errno = EINVAL;
        return -1;
    }
    return unlessFailing(AndroidCall::PROPERTY_SET, [&](Device& device) {
        device.properties[key] = value;
        return 0;
    });
}

int acquire_wake_lock(int /*kind*/, const char* name) {
    return unlessFailing(AndroidCall::WAKE_LOCK_ACQUIRE, [&](Device& device) {
        device.wakeLocks.insert(name);
        return 0;
    });
}

int release_wake_lock(const char* name) {
    return unlessFailing(AndroidCall::WAKE_LOCK_RELEASE, [&](Device& device) {
        device.wakeLocks.erase(name);
        return 0;
    });
}

int getVendorEnhancedInfo() {
    return withDevice([](Device& device) { return device.vendorEnhancedInfo; });
}

int __android_log_print(int priority, const char* tag, const char* format, ...) {
    standin::AndroidLogReader reader = nullptr;
    const int result = unlessFailing(AndroidCall::LOG, [&](Device& device) {
        // Copied out so that the reader runs without the lock and may itself log or call the
        // functions here. When LOG is set to fail this is skipped, reader stays null and the line
        // is dropped.
        reader = device.logReader;
        return 0;
    });
    if (reader != nullptr) {
        char text[kLogLineSize];
        va_list arguments;
        va_start(arguments, format);
        vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        reader(priority, tag, text);
    }
    return result;
}

namespace standin {

void setFailing(AndroidCall call, bool failing) {
    withDevice([&](Device& device) {
        if (failing) {
            device.failing.insert(call);
        } else {
            device.failing.erase(call);
        }
    });
}

std::set<std::string> heldWakeLocks() {
    return withDevice([](Device& device) { return device.wakeLocks; });
}

void setVendorEnhancedInfo(int info) {
    withDevice([&](Device& device) { device.vendorEnhancedInfo = info; });
}

// A thread that has already copied the old reader may still call it after this returns.
void setAndroidLogReader(AndroidLogReader reader) {
    withDevice([&](Device& device) { device.logReader = reader; });
}

}  // namespace standin
