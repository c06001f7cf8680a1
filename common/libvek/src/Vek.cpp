#include "Vek.h"

#include "android/VendorInfo.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CORE;

constexpr int kLogBufferLimit = 100;
constexpr double kNsPerSecond = 1e9;

/// Builds an object that lives until the process ends. The factory or its own thread finds it.
template <typename Object, typename... Args>
Object& createForLife(Args&&... args) {
    return *new Object(std::forward<Args>(args)...);
}

}  // namespace

Vek::Vek()
    : mTimer(this),
      mSrm(*this),
      mLogBuffer("VEK", kLogBufferLimit),
      vendorEnhanced((getVendorEnhancedInfo() & VENDOR_ENHANCED_BIT) != 0) {}

Vek::~Vek() = default;

void Vek::prepareHalServices() {}

void Vek::run() {
    VEK_LOGV("Starting Vek event loop");
    mCom.runForEver(mTimer);
}

void Vek::notifyDelayChange() {
    mCom.wake();
}

double Vek::getClockTime(int clockId) {
    timespec now{};
    if (clock_gettime(clockId, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNsPerSecond;
}

timespec& Vek::doubleToTimespec(double seconds, timespec& time) {
    const auto wholeSeconds = static_cast<int32_t>(seconds);
    time.tv_sec = wholeSeconds;
    time.tv_nsec = static_cast<int32_t>((seconds - wholeSeconds) * kNsPerSecond);
    return time;
}
