#include "support/LogRecorder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "android/StandIn.h"
#include "diag/StandIn.h"
#include "sim/device/Waiting.h"

namespace {

// Not in the recorder: a daemon thread may be inside a reader when the recorder goes.
std::mutex gMutex;
std::vector<LogRecorder::DiagLine> gDiagLines;
std::vector<LogRecorder::AndroidLine> gAndroidLines;

// Holding a thread in its log call: the text to hold at, how many threads have been held, and how
// many of those have been let go.
std::condition_variable gReleased;
std::string gHoldText;
size_t gHolds = 0;
size_t gReleases = 0;

void holdIfDue(std::unique_lock<std::mutex>& lock, std::string_view text) {
    if (gHoldText.empty() || text.find(gHoldText) == std::string_view::npos) {
        return;
    }
    // Cleared at once, so one holdAt() catches one thread.
    gHoldText.clear();
    const size_t hold = ++gHolds;
    // Holds are numbered: thread 1 goes once gReleases is 1, while a later thread 2 keeps waiting
    // for the next release().
    gReleased.wait_for(lock, sim::kPatience, [hold] { return gReleases >= hold; });
}

}  // namespace

LogRecorder::LogRecorder() {
    clear();
    standin::setDiagReader([](const DiagDescriptor& descriptor, const char* text) {
        std::unique_lock lock(gMutex);
        gDiagLines.push_back({descriptor.moduleId, descriptor.mask, text});
        // Done after the line is stored, so waitFor() can see it while the thread is held.
        holdIfDue(lock, text);
    });
    standin::setAndroidLogReader([](int priority, const char* tag, const char* text) {
        const std::lock_guard lock(gMutex);
        gAndroidLines.push_back({priority, tag, text});
    });
}

LogRecorder::~LogRecorder() {
    standin::setDiagReader(nullptr);
    standin::setAndroidLogReader(nullptr);
    // Order matters: with the readers gone no new call comes in, the empty text stops a thread
    // already inside from being held, and release() frees those waiting.
    holdAt({});
    release();
}

size_t LogRecorder::count(std::string_view text) const {
    const std::lock_guard lock(gMutex);
    return std::count_if(gDiagLines.begin(), gDiagLines.end(), [&](const DiagLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

bool LogRecorder::waitFor(std::string_view text, size_t times) const {
    return sim::waitUntil([&] { return count(text) >= times; });
}

std::vector<LogRecorder::DiagLine> LogRecorder::diagLines() const {
    const std::lock_guard lock(gMutex);
    return gDiagLines;
}

std::vector<LogRecorder::AndroidLine> LogRecorder::androidLines() const {
    const std::lock_guard lock(gMutex);
    return gAndroidLines;
}

void LogRecorder::holdAt(std::string_view text) {
    const std::lock_guard lock(gMutex);
    gHoldText = text;
}

void LogRecorder::release() {
    {
        const std::lock_guard lock(gMutex);
        gReleases = gHolds;
    }
    gReleased.notify_all();
}

void LogRecorder::clear() {
    const std::lock_guard lock(gMutex);
    gDiagLines.clear();
    gAndroidLines.clear();
}
