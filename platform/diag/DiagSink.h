// The diagnostic message sink. Any thread.
#pragma once

#include <cstdint>

/// How much a message matters; a reader selects by these bits.
enum DiagMask : uint32_t {
    DIAG_MASK_LOW = 0x1,
    DIAG_MASK_MEDIUM = 0x2,
    DIAG_MASK_HIGH = 0x4,
    DIAG_MASK_ERROR = 0x8,
};

/// Says where a message comes from and how its arguments are to be printed.
struct DiagDescriptor {
    uint16_t line;
    uint16_t moduleId;
    uint32_t mask;
    const char* format;
    const char* file;
};

/// Takes the arguments that the descriptor's format names.
void msg_sprintf(const DiagDescriptor* descriptor, ...);
