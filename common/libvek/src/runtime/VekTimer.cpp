#include "runtime/VekTimer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr long kMsPerSecond = 1000;
constexpr long kNsPerMs = 1'000'000;
constexpr long kNsPerSecond = kMsPerSecond * kNsPerMs;
constexpr int kLastTimerId = INT_MAX - 1;

bool readClockForNextEvent(timespec& now) {
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        VEK_LOGE("timeUntilNextCallback failed; clock_gettime(): %s", strerror(errno));
        return false;
    }
    return true;
}

/// Rounds up, and saturates where an int ends, after some 24 days.
int toMilliseconds(const timespec& span) {
    const long long seconds = std::min<long long>(span.tv_sec, INT_MAX);
    const long long ms = seconds * kMsPerSecond + (span.tv_nsec + kNsPerMs - 1) / kNsPerMs;
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

}  // namespace

VekTimer::VekTimer(IVekTimerMonitor* timerMonitor) : monitor(timerMonitor) {}

int VekTimer::addTimedCallback(long delayMs, TimedEventCallback cb, void* data) {
    if (cb == nullptr) {
        VEK_LOGW("addTimedCallback failed; cannot have NULL callback function");
        return kAddFailed;
    }
    timespec expiry{};
    if (clock_gettime(CLOCK_BOOTTIME, &expiry) != 0) {
        VEK_LOGE("addTimedCallback failed; clock_gettime(): %s", strerror(errno));
        return kAddFailed;
    }
    addDelayToTimeval(delayMs, expiry);

    const TimedEvent event = {getNextTimerId(), expiry, cb, data, delayMs};
    push(event);
    VEK_LOGV("Adding timed callback - %s", event.toString().data());
    if (monitor != nullptr && mEvents.front().id == event.id) {
        monitor->notifyDelayChange();
    }
    return event.id;
}

void VekTimer::removeTimedCallback(int id) {
    std::erase_if(mEvents, [id](const TimedEvent& event) {
        if (event.id == id) {
            VEK_LOGV("Removing timed callback - %s", event.toString().data());
        }
        return event.id == id;
    });
    std::make_heap(mEvents.begin(), mEvents.end(), expiresLater);
}

int VekTimer::timeUntilNextEvent() const {
    timespec now{};
    if (mEvents.empty() || !readClockForNextEvent(now)) {
        return kNever;
    }
    if (cmpTimeSpec(mEvents.front().expiry, now) <= 0) {
        return 0;
    }
    timespec remaining{};
    subTimeSpec(mEvents.front().expiry, now, remaining);
    return toMilliseconds(remaining);
}

void VekTimer::processEvents() {
    while (timeUntilNextEvent() == 0) {
        const TimedEvent event = popEarliest();
        VEK_LOGV("Callback triggered - %s", event.toString().data());
        const int result = event.cb(event.data);
        if (result != kDone && !rearm(event, result)) {
            return;
        }
    }
}

bool VekTimer::rearm(TimedEvent event, int callbackResult) {
    if (!readClockForNextEvent(event.expiry)) {
        return false;
    }
    if (callbackResult > 0) {
        event.delayMs = callbackResult;
    } else if (callbackResult != kRepeat) {
        VEK_LOGW("Invalid delay (%lld), using %lld instead", static_cast<long long>(callbackResult),
                 static_cast<long long>(event.delayMs));
    }
    addDelayToTimeval(event.delayMs, event.expiry);
    push(event);
    VEK_LOGV("Re-entering timed callback - %s", event.toString().data());
    return true;
}

void VekTimer::log() const {
    VEK_LOGD("VekTimer *******************************************");
    VEK_LOGD("    items queued: %zu", mEvents.size());
    VEK_LOGD("    next item in: %dms", timeUntilNextEvent());
}

int VekTimer::getNextTimerId() {
    lastId = lastId % kLastTimerId + 1;
    return lastId;
}

bool VekTimer::expiresLater(const TimedEvent& left, const TimedEvent& right) {
    return cmpTimeSpec(left.expiry, right.expiry) > 0;
}

void VekTimer::push(const TimedEvent& event) {
    mEvents.push_back(event);
    std::push_heap(mEvents.begin(), mEvents.end(), expiresLater);
}

VekTimer::TimedEvent VekTimer::popEarliest() {
    std::pop_heap(mEvents.begin(), mEvents.end(), expiresLater);
    const TimedEvent event = mEvents.back();
    mEvents.pop_back();
    return event;
}

std::array<char, VekTimer::TimedEvent::kTextSize> VekTimer::TimedEvent::toString() const {
    std::array<char, kTextSize> text{};
    snprintf(text.data(), text.size(),
             "TimedEvent id:%d callback:%p data:%p delay:%ldms time: %ld.%06ld (Epoch)", id,
             reinterpret_cast<void*>(cb), data, delayMs, expiry.tv_sec, expiry.tv_nsec);
    return text;
}

void VekTimer::addDelayToTimeval(long delayMs, timespec& time) {
    addTimeSpec(time, {delayMs / kMsPerSecond, delayMs % kMsPerSecond * kNsPerMs}, time);
}

int VekTimer::cmpTimeSpec(const timespec& left, const timespec& right) {
    if (left.tv_sec != right.tv_sec) {
        return left.tv_sec < right.tv_sec ? -1 : 1;
    }
    if (left.tv_nsec != right.tv_nsec) {
        return left.tv_nsec < right.tv_nsec ? -1 : 1;
    }
    return 0;
}

bool VekTimer::subTimeSpec(const timespec& left, const timespec& right, timespec& difference) {
    difference = {left.tv_sec - right.tv_sec, left.tv_nsec - right.tv_nsec};
    if (difference.tv_nsec < 0) {
        --difference.tv_sec;
        difference.tv_nsec += kNsPerSecond;
    }
    return true;
}

bool VekTimer::addTimeSpec(const timespec& left, const timespec& right, timespec& sum) {
    sum = {left.tv_sec + right.tv_sec, left.tv_nsec + right.tv_nsec};
    if (sum.tv_nsec >= kNsPerSecond) {
        ++sum.tv_sec;
        sum.tv_nsec -= kNsPerSecond;
    }
    return true;
}
