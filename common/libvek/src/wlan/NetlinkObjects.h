// Owners for the objects of libnl. Each is empty when libnl could not allocate it.
#pragma once

#include <netlink/genl/ctrl.h>
#include <netlink/genl/family.h>
#include <netlink/genl/genl.h>

#include <memory>

struct NetlinkDeleter {
    void operator()(nl_sock* socket) const { nl_socket_free(socket); }
    void operator()(nl_msg* message) const { nlmsg_free(message); }
    void operator()(nl_cb* callbacks) const { nl_cb_put(callbacks); }
    void operator()(nl_cache* cache) const { nl_cache_free(cache); }
    void operator()(genl_family* family) const { genl_family_put(family); }
};

template <typename Object>
using NetlinkPtr = std::unique_ptr<Object, NetlinkDeleter>;

/// A generic-netlink request without attributes. Sending it fills in port and sequence number.
NetlinkPtr<nl_msg> makeRequest(int family, uint8_t command, int flags = 0);

/// A callback set under which a receive never blocks (it gives -NLE_AGAIN) and refuses a datagram
/// that is cut short (-NLE_MSG_TRUNC), whose last message libnl would drop without a word.
NetlinkPtr<nl_cb> makeCallbacks();

/// Whether a receive on `socket` has something to report within `timeoutMs`.
bool isReadable(const nl_sock* socket, int timeoutMs);
