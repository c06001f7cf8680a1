#pragma once

namespace sim {

/// Flushes the output and ends the process without running static destructors, since the daemon's
/// threads have no stop operation and may still use what those would destroy. Under
/// AddressSanitizer it checks for leaks first.
[[noreturn]] void endProcess(int exitCode);

}  // namespace sim
