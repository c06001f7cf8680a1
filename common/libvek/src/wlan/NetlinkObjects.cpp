#include "wlan/NetlinkObjects.h"

#include <poll.h>

#include <cstdlib>
#include <utility>

#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

bool holdsWholeMessages(unsigned char* datagram, int size) {
    auto* message = reinterpret_cast<nlmsghdr*>(datagram);
    while (nlmsg_ok(message, size) != 0) {
        message = nlmsg_next(message, &size);
    }
    return size <= 0;
}

int receiveDatagram(nl_sock* socket, sockaddr_nl* sender, unsigned char** datagram,
                    ucred** credentials) {
    if (!isReadable(socket, 0)) {
        return -NLE_AGAIN;
    }
    const int size = nl_recv(socket, sender, datagram, credentials);
    if (size <= 0 || holdsWholeMessages(*datagram, size)) {
        return size;
    }
    VEK_LOGE("nl80211: Dropping a datagram of %d bytes with a truncated message", size);
    free(std::exchange(*datagram, nullptr));
    free(std::exchange(*credentials, nullptr));
    return -NLE_MSG_TRUNC;
}

}  // namespace

NetlinkPtr<nl_msg> makeRequest(int family, uint8_t command, int flags) {
    NetlinkPtr<nl_msg> request(nlmsg_alloc());
    if (request == nullptr || genlmsg_put(request.get(), NL_AUTO_PORT, NL_AUTO_SEQ, family, 0,
                                          flags, command, 0) == nullptr) {
        return nullptr;
    }
    return request;
}

NetlinkPtr<nl_cb> makeCallbacks() {
    NetlinkPtr<nl_cb> callbacks(nl_cb_alloc(NL_CB_DEFAULT));
    if (callbacks != nullptr) {
        nl_cb_overwrite_recv(callbacks.get(), receiveDatagram);
    }
    return callbacks;
}

bool isReadable(const nl_sock* socket, int timeoutMs) {
    pollfd interest = {.fd = nl_socket_get_fd(socket), .events = POLLIN, .revents = 0};
    return poll(&interest, 1, timeoutMs) > 0;
}
