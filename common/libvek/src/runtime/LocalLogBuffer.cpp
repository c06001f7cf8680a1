#include "runtime/LocalLogBuffer.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "android/Log.h"

namespace {

constexpr size_t kDateTimeSize = 50;
constexpr size_t kStampSize = 100;
constexpr int kMicrosecondsPerMs = 1000;

std::string timeStamp() {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);

    char dateTime[kDateTimeSize] = {};
    strftime(dateTime, sizeof dateTime, "%F %X", &local);
    char stamp[kStampSize];
    snprintf(stamp, sizeof stamp, "%s.%03d", dateTime,
             static_cast<int>(now.tv_usec / kMicrosecondsPerMs));
    return stamp;
}

}  // namespace

LocalLogBuffer::LocalLogBuffer(std::string name, int limit)
    : mName(std::move(name)), mLimit(limit) {}

void LocalLogBuffer::addLog(std::string line) {
    const std::lock_guard lock(mMutex);
    while (!mLines.empty() && std::ssize(mLines) > mLimit) {
        mLines.pop_front();
    }
    mLines.push_back(std::move(line));
}

void LocalLogBuffer::addLogWithTimestamp(std::string message) {
    addLog("    " + timeStamp() + " " + std::move(message));
}

void LocalLogBuffer::toLogcat() const {
    const std::lock_guard lock(mMutex);
    for (const std::string& line : mLines) {
        __android_log_print(ANDROID_LOG_DEBUG, "LocalLogBuffer/dump", "%s: %s", mName.c_str(),
                            line.c_str());
    }
}

std::vector<std::string> LocalLogBuffer::getLogs() const {
    const std::lock_guard lock(mMutex);
    return {mLines.begin(), mLines.end()};
}
