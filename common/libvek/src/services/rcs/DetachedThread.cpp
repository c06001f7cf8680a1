/*
 * Starts a thread and detaches it, so its resources are freed when `body` returns.
 */
#include "services/rcs/DetachedThread.h"

#include <pthread.h>

#include <cerrno>

#include "runtime/VekMsg.h"

void startDetachedThread(void* (*body)(void* data), void* data) {
    pthread_t thread{};
    // pthread_create() returns its error code and does not set errno, hence the assignment.
    errno = pthread_create(&thread, nullptr, body, data);
    VekMsg::abortOnError(errno == 0 ? 0 : -1, "thread constructor failed");
    pthread_detach(thread);
}
