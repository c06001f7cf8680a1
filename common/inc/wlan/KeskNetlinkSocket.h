#pragma once

#include <linux/netlink.h>
#include <sys/socket.h>

#include <cstdint>
#include <span>

#include "runtime/UniqueFd.h"

/// Sends one netlink message to the kernel and reads the reply, for the daemon's other modules.
/// It opens no socket itself: until setSocket() every send and receive fails. One thread at a time.
class KeskNetlinkSocket {
public:
    /// `len` counts the bytes received from `msg` on. They live only for the call.
    using MessageCallback = void (*)(void* data, nlmsghdr* msg, unsigned int len);

    /// The first two arguments are not used.
    KeskNetlinkSocket(int, unsigned int, bool verbose);

    /// Takes over an open netlink socket that is bound to `portId`.
    void setSocket(UniqueFd socket, uint32_t portId);

    /// Returns the object's sequence number, whether or not the message went out.
    int NetlinkSend(iovec& iov);

    /// Hands each data message of the reply to `cb`, until the reply ends or nothing more has
    /// arrived. It never blocks. A `seq` of 0 accepts any sequence number.
    void NetlinkRecv(unsigned int seq, MessageCallback cb, void* data);

    void DumpNlSock() const;

private:
    struct Receiver {
        MessageCallback cb;
        void* data;
    };

    /// The number of bytes received; 0 when there is nothing to go on with.
    size_t receive(std::span<uint8_t> buffer, sockaddr_nl& sender, socklen_t& senderSize) const;
    void logReceiveFailure() const;

    /// Both answer whether the reply has ended.
    bool handleDatagram(std::span<uint8_t> datagram, Receiver receiver) const;
    bool handleMessage(nlmsghdr& message, size_t remaining, Receiver receiver) const;

    UniqueFd nlsock;
    uint32_t mPortId = 0;
    uint32_t mSequence = 0;
    const bool mVerbose;
};
