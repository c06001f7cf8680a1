// The device's side of the Android stand-ins: what a simulation sets, observes and fails.
// The library never includes a StandIn.h. Any thread.
#pragma once

#include <set>
#include <string>

namespace standin {

/// The calls that can be made to fail.
enum class AndroidCall { PROPERTY_GET, PROPERTY_SET, WAKE_LOCK_ACQUIRE, WAKE_LOCK_RELEASE, LOG };

void setFailing(AndroidCall call, bool failing);

std::set<std::string> heldWakeLocks();

/// What getVendorEnhancedInfo answers; the platform starts out vendor-enhanced.
void setVendorEnhancedInfo(int info);

/// Without a reader, lines written to the Android log are discarded.
using AndroidLogReader = void (*)(int priority, const char* tag, const char* text);
void setAndroidLogReader(AndroidLogReader reader);

}  // namespace standin
