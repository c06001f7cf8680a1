#include "sim/device/EndProcess.h"

#include <cstdio>
#include <cstdlib>

// Present only when the leak sanitizer is linked in; it ends the process itself when it finds one.
extern "C" [[gnu::weak]] void __lsan_do_leak_check();

namespace sim {

void endProcess(int exitCode) {
    fflush(nullptr);
    if (__lsan_do_leak_check != nullptr) {
        __lsan_do_leak_check();
    }
    std::_Exit(exitCode);
}

}  // namespace sim
