/*
 * Turns the steps of a run into lines stamped with the seconds since construction, and stops the
 * process at the first step that fails. The methods sent, heard and did differ only in the arrow
 * they hand to print. A failed require writes its complaint to stderr and leaves through end,
 * which clears the scratch directory first.
 */
#include "vekd/story/Timeline.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "diag/StandIn.h"
#include "sim/device/EndProcess.h"

namespace story {
namespace {

constexpr size_t kLineSize = 256;

void printLogLine(const DiagDescriptor& descriptor, const char* text) {
    const std::string_view message = text;
    // One trailing newline is left out through the precision, so "lost\n" prints 4 characters and
    // the format adds the only line break.
    const int length = static_cast<int>(message.size()) - (message.ends_with('\n') ? 1 : 0);
    const std::filesystem::path file = descriptor.file;
    printf("%12s| %s:%d %.*s\n", "", file.filename().c_str(), descriptor.line, length, text);
}

}  // namespace

Timeline::Timeline(std::filesystem::path scratch) : mScratch(std::move(scratch)) {
    // Line buffering lets each finished line out at once, even into a pipe.
    setvbuf(stdout, nullptr, _IOLBF, 0);
}

void Timeline::showLibraryLog() const {
    standin::setDiagReader(printLogLine);
}

void Timeline::chapter(const char* title) {
    printf("\n%d. %s\n", ++mChapter, title);
}

void Timeline::sent(const char* who, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    print(who, "-> vekd", format, arguments);
    va_end(arguments);
}

void Timeline::heard(const char* who, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    print(who, "<- vekd", format, arguments);
    va_end(arguments);
}

void Timeline::did(const char* who, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    print(who, "", format, arguments);
    va_end(arguments);
}

void Timeline::print(const char* who, const char* arrow, const char* format,
                     va_list arguments) const {
    char text[kLineSize];
    // Longer text is cut to 255 characters plus the terminator.
    vsnprintf(text, sizeof text, format, arguments);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - mStart;
    printf("%8.3f s  %-11s %-7s  %s\n", elapsed.count(), who, arrow, text);
}

void Timeline::require(bool happened, const char* complaint) const {
    if (!happened) {
        fprintf(stderr, "\nvekd: the story ends early: %s\n", complaint);
        end(EXIT_FAILURE);
    }
}

void Timeline::end(int exitCode) const {
    // A failed removal is ignored, so the process still ends with the given exit code.
    std::error_code ignored;
    std::filesystem::remove_all(mScratch, ignored);
    sim::endProcess(exitCode);
}

}  // namespace story
