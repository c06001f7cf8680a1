#include "diag/StandIn.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMessageSize = 1024;

// No lock: one taken by every log call would order all threads and so hide their races.
std::atomic<standin::DiagReader> gReader = nullptr;

}  // namespace

void msg_sprintf(const DiagDescriptor* descriptor, ...) {
    const standin::DiagReader reader = gReader.load(std::memory_order_acquire);
    if (reader == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, descriptor);
    if (strcmp(descriptor->format, "%s") == 0) {
        reader(*descriptor, va_arg(arguments, const char*));
    } else {
        char text[kMessageSize];
// The format travels in the descriptor, out of the compiler's sight.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        vsnprintf(text, sizeof text, descriptor->format, arguments);
#pragma GCC diagnostic pop
        reader(*descriptor, text);
    }
    va_end(arguments);
}

void standin::setDiagReader(DiagReader reader) {
    gReader.store(reader, std::memory_order_release);
}
