#include "services/rcs/VekUmoThreadHandler.h"

#include "services/rcs/DetachedThread.h"

void VekUmoThreadHandler::notifyDelayChange() {
    com.wake();
}

void VekUmoThreadHandler::start() {
    startDetachedThread(threadMain, this);
}

void VekUmoThreadHandler::run() {
    com.runForEver(timer);
}

void* VekUmoThreadHandler::threadMain(void* data) {
    static_cast<VekUmoThreadHandler*>(data)->run();
}
