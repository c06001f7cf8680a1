#pragma once

/// Decides whether a process may use the daemon's services, from a fixed list of group ids and
/// program names. Any thread.
class VekPermissions {
public:
    bool isGidAllowed(int gid) const;

    /// Whether `name` starts with one of the listed names.
    bool isNameAllowed(const char* name) const;

    /// By the group id, or else by the program name of `pid`.
    bool isAppAllowed(int pid, int gid) const;
};
