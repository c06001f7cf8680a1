#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/wlan/NetlinkBytes.h"

struct iwreq;

namespace sim {

/// Takes the kernel's place for generic netlink and for the private wireless ioctls, below libnl
/// and below the library.
///
/// A program that links this defines the few C library calls concerned, so the dynamic linker
/// binds libnl and the library to them. All else, and everything while no Kernel is attached,
/// goes to the real call. A generic-netlink socket opened under a Kernel is in truth one Unix
/// datagram socket, which poll, epoll and close need no help with.
///
/// The operations run one at a time, on the thread that makes the system call.
class Kernel {
public:
    virtual ~Kernel() = default;

    /// The datagrams that answer one sent from `port`. As with the real kernel, they are waiting
    /// on the socket when the send returns.
    virtual std::vector<Bytes> answer(uint32_t port, const Bytes& datagram) = 0;

    /// Both return 0 or an errno value.
    virtual int joinGroup(uint32_t port, uint32_t group) = 0;
    virtual int privateIoctl(unsigned long number, iwreq& request) = 0;

    /// 0 leaves the name to the real kernel.
    virtual unsigned int interfaceIndex(std::string_view name) const = 0;

    /// One at a time; null detaches it, and returns when no call is inside it any more. Sockets
    /// that are still open then refuse to send. Any thread.
    static void attach(Kernel* kernel);

    /// Sends a datagram unasked. A socket that is full loses it. Any thread.
    static void deliver(uint32_t port, const Bytes& datagram);
    static bool isOpen(uint32_t port);
};

}  // namespace sim
