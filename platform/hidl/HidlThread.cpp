#include "hidl/HidlThread.h"

#include "hidl/StandIn.h"

namespace standin {

WorkThread& hidlThread() {
    static WorkThread& thread = *new WorkThread("hidl");
    return thread;
}

void transact(const std::function<void()>& call) {
    hidlThread().call(call);
}

}  // namespace standin

void android::hardware::configureRpcThreadpool(size_t /*maxThreads*/, bool /*callerWillJoin*/) {
    standin::hidlThread();
}
