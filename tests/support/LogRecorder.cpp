#include "support/LogRecorder.h"

#include <algorithm>
#include <mutex>

#include "android/StandIn.h"
#include "diag/StandIn.h"
#include "sim/device/Waiting.h"

namespace {

// Not in the recorder: a daemon thread may be inside a reader when the recorder goes.
std::mutex gMutex;
std::vector<LogRecorder::DiagLine> gDiagLines;
std::vector<LogRecorder::AndroidLine> gAndroidLines;

}  // namespace

LogRecorder::LogRecorder() {
    clear();
    standin::setDiagReader([](const DiagDescriptor& descriptor, const char* text) {
        const std::lock_guard lock(gMutex);
        gDiagLines.push_back({descriptor.moduleId, descriptor.mask, text});
    });
    standin::setAndroidLogReader([](int priority, const char* tag, const char* text) {
        const std::lock_guard lock(gMutex);
        gAndroidLines.push_back({priority, tag, text});
    });
}

LogRecorder::~LogRecorder() {
    standin::setDiagReader(nullptr);
    standin::setAndroidLogReader(nullptr);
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

void LogRecorder::clear() {
    const std::lock_guard lock(gMutex);
    gDiagLines.clear();
    gAndroidLines.clear();
}
