// What the process holds, for tests of leaks.
#pragma once

#include <malloc.h>

#include <filesystem>
#include <iterator>

inline long countEntries(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

inline long openDescriptorCount() {
    return countEntries("/proc/self/fd");
}

inline long threadCount() {
    return countEntries("/proc/self/task");
}

/// Null unless a sanitizer has taken the place of the C library's allocator.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

/// The bytes that are allocated now, by all threads.
inline size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}
