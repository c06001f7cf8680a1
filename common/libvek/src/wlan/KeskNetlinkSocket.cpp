#include "wlan/KeskNetlinkSocket.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_NETLINK;

constexpr size_t kReceiveBufferSize = 8208;
constexpr uint32_t kKernelPortId = 0;
constexpr unsigned int kAnySequence = 0;

msghdr describeDatagram(sockaddr_nl& peer, iovec& bytes) {
    msghdr header{};
    header.msg_name = &peer;
    header.msg_namelen = sizeof peer;
    header.msg_iov = &bytes;
    header.msg_iovlen = 1;
    return header;
}

nlmsghdr& firstMessageOf(std::span<uint8_t> bytes) {
    return *reinterpret_cast<nlmsghdr*>(bytes.data());
}

bool startsWithWholeMessage(std::span<uint8_t> bytes) {
    return bytes.size() >= sizeof(nlmsghdr) &&
           isBetween<size_t>(firstMessageOf(bytes).nlmsg_len, sizeof(nlmsghdr), bytes.size());
}

bool isAwaited(std::span<uint8_t> datagram, const sockaddr_nl& sender, unsigned int seq) {
    if (sender.nl_pid != kKernelPortId) {
        VEK_LOGW("Netlink returned msg from another process %d, skipping", toInt(sender.nl_pid));
        return false;
    }
    if (datagram.size() < sizeof(nlmsghdr)) {
        VEK_LOGW("Netlink returned only %zu bytes, skipping", datagram.size());
        return false;
    }
    const uint32_t received = firstMessageOf(datagram).nlmsg_seq;
    if (seq != kAnySequence && received != seq) {
        VEK_LOGW("Netlink returned unexpected seqno %d rather than %d, skipping", toInt(received),
                 toInt(seq));
        return false;
    }
    return true;
}

void logNetlinkError(nlmsghdr& message) {
    int negatedCode = -EBADMSG;
    if (message.nlmsg_len >= NLMSG_LENGTH(sizeof negatedCode)) {
        memcpy(&negatedCode, NLMSG_DATA(&message), sizeof negatedCode);
    }
    VEK_LOGW("iface_select: netlink error: %s", strerror(toInt(-int64_t{negatedCode})));
}

}  // namespace

KeskNetlinkSocket::KeskNetlinkSocket(int, unsigned int, bool verbose) : mVerbose(verbose) {
    if (mVerbose) {
        VEK_LOGD("KeskNetlinkSocket initialization");
    }
}

void KeskNetlinkSocket::setSocket(UniqueFd socket, uint32_t portId) {
    nlsock = std::move(socket);
    mPortId = portId;
}

int KeskNetlinkSocket::NetlinkSend(iovec& iov) {
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    const msghdr header = describeDatagram(kernel, iov);
    const int sent = toInt(TEMP_FAILURE_RETRY(sendmsg(nlsock.get(), &header, 0)));
    if (mVerbose && sent >= 0) {
        VEK_LOGD("sendmsg %d", sent);
    } else if (mVerbose) {
        VEK_LOGD("sendmsg %d (%s: %d)", sent, strerror(errno), errno);
    }
    return toInt(mSequence);
}

void KeskNetlinkSocket::NetlinkRecv(unsigned int seq, MessageCallback cb, void* data) {
    alignas(nlmsghdr) std::array<uint8_t, kReceiveBufferSize> buffer;
    bool finished = false;
    while (!finished) {
        sockaddr_nl sender{};
        socklen_t senderSize = 0;
        const std::span datagram(buffer.data(), receive(buffer, sender, senderSize));
        if (datagram.empty()) {
            return;
        }
        finished = (isAwaited(datagram, sender, seq) && handleDatagram(datagram, {cb, data})) ||
                   senderSize != sizeof sender;
    }
}

size_t KeskNetlinkSocket::receive(std::span<uint8_t> buffer, sockaddr_nl& sender,
                                  socklen_t& senderSize) const {
    if (mVerbose) {
        VEK_LOGD("KeskNetlinkSocket Recv");
    }
    iovec room = {buffer.data(), buffer.size()};
    msghdr header = describeDatagram(sender, room);
    const int received = toInt(TEMP_FAILURE_RETRY(recvmsg(nlsock.get(), &header, MSG_DONTWAIT)));
    if (mVerbose) {
        VEK_LOGD("KeskNetlinkSocket Recv: %d", received);
    }
    if (received < 0) {
        logReceiveFailure();
        return 0;
    }
    senderSize = header.msg_namelen;
    return received;
}

void KeskNetlinkSocket::logReceiveFailure() const {
    if (errno == EINVAL) {
        VEK_LOGE("Invalid argument for netlink poll, returning.");
    } else if (errno != EAGAIN) {
        VEK_LOGE("Unhandled error code %d ( %s ), returning.", errno, strerror(errno));
    } else if (mVerbose) {
        VEK_LOGD("Would block on receive, returning.");
    }
}

bool KeskNetlinkSocket::handleDatagram(std::span<uint8_t> datagram, Receiver receiver) const {
    if (mVerbose) {
        VEK_LOGD("Wildcard seqno returned %d", toInt(firstMessageOf(datagram).nlmsg_seq));
    }
    bool finished = false;
    while (startsWithWholeMessage(datagram)) {
        nlmsghdr& message = firstMessageOf(datagram);
        // The last message of a datagram may lack its padding.
        const size_t step = std::min<size_t>(NLMSG_ALIGN(message.nlmsg_len), datagram.size());
        finished |= handleMessage(message, datagram.size(), receiver);
        datagram = datagram.subspan(step);
    }
    if (!datagram.empty()) {
        VEK_LOGW("Netlink returned a truncated message, skipping %zu bytes", datagram.size());
    }
    return finished;
}

bool KeskNetlinkSocket::handleMessage(nlmsghdr& message, size_t remaining,
                                      Receiver receiver) const {
    if (mVerbose) {
        VEK_LOGD("Handling nlmsg_type %d %d", message.nlmsg_type, toInt(message.nlmsg_len));
    }
    switch (message.nlmsg_type) {
        case NLMSG_NOOP:
            if (mVerbose) {
                VEK_LOGD("Skipping netlink noop message");
            }
            return false;
        case NLMSG_ERROR:
            logNetlinkError(message);
            return true;
        case NLMSG_DONE:
        case NLMSG_OVERRUN:
            return true;
        default:
            if (mVerbose) {
                VEK_LOGD("forwarding to %p", reinterpret_cast<void*>(receiver.cb));
            }
            if (receiver.cb != nullptr) {
                receiver.cb(receiver.data, &message, static_cast<unsigned int>(remaining));
            }
            return false;
    }
}

void KeskNetlinkSocket::DumpNlSock() const {
    VEK_LOGD("Dump for ..");
    VEK_LOGD("process pid = %d", toInt(mPortId));
    VEK_LOGD("nlsock used = %d", nlsock.get());

    int sendBufferSize = 0;
    int receiveBufferSize = 0;
    socklen_t optionSize = sizeof(int);
    if (getsockopt(nlsock.get(), SOL_SOCKET, SO_SNDBUF, &sendBufferSize, &optionSize) != 0) {
        VEK_LOGD("getsockopt failed : SO_SNDBUF");
    }
    if (getsockopt(nlsock.get(), SOL_SOCKET, SO_RCVBUF, &receiveBufferSize, &optionSize) != 0) {
        VEK_LOGD("getsockopt failed : SO_RCVBUF");
    }
    VEK_LOGD("nlsock[%d] sendbuf size = %d", nlsock.get(), sendBufferSize);
    VEK_LOGD("nlsock[%d] rcvbuf size = %d", nlsock.get(), receiveBufferSize);
}
