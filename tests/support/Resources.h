// What the process holds, for tests of leaks.
#pragma once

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
