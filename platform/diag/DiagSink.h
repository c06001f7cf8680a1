// The diagnostic message sink. Any thread.
#pragma once

#include <cstdint>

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
