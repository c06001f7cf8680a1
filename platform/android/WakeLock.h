// Wake locks by name. They are not counted: one release ends any number of acquisitions, and
// releasing a lock that is not held succeeds. Any thread.
#pragma once

inline constexpr int PARTIAL_WAKE_LOCK = 1;

/// Both return 0, or -1 with errno set.
int acquire_wake_lock(int kind, const char* name);
int release_wake_lock(const char* name);
