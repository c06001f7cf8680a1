#include "sim/wlan/Kernel.h"

#include <dlfcn.h>
#include <linux/netlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

// After <net/if.h>, whose declarations it would repeat otherwise.
#include <linux/wireless.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/UniqueFd.h"

namespace {

using sim::Bytes;

/// Held for the whole of each call into the Kernel.
std::mutex gMutex;
sim::Kernel* gKernel = nullptr;
/// Spares a program without a Kernel the question of what kind each socket is.
std::atomic<bool> gWasEverAttached = false;

/// The call that ours hides: a sanitizer's wrapper if there is one, since it must see every
/// socket and buffer, or else the C library's.
template <typename Function>
Function* findHidden(const char* name) {
    void* wrapper = dlsym(RTLD_DEFAULT, (std::string("__interceptor_") + name).c_str());
    return reinterpret_cast<Function*>(wrapper != nullptr ? wrapper : dlsym(RTLD_NEXT, name));
}

#define REAL(name)                                                     \
    ([] {                                                              \
        static auto* const hidden = findHidden<decltype(name)>(#name); \
        return hidden;                                                 \
    }())

/// The abstract Unix address of a simulated socket. It alone marks the socket as simulated and
/// holds its port id, so there is no table to go stale when a descriptor is closed.
struct PortAddress {
    sa_family_t family = AF_UNIX;
    char mark[14] = "\0sim-netlink-";
    uint32_t port = 0;

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(this); }
};
static_assert(offsetof(PortAddress, mark) == offsetof(sockaddr_un, sun_path));
static_assert(sizeof(PortAddress) == 20);

/// The port id of a simulated socket; none for any other descriptor.
std::optional<uint32_t> portOf(int fd) {
    if (!gWasEverAttached) {
        return std::nullopt;
    }
    PortAddress address;
    socklen_t size = sizeof address;
    if (REAL(getsockname)(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return std::nullopt;
    }
    const PortAddress expected = {.port = address.port};
    if (size != sizeof address || memcmp(&address, &expected, sizeof address) != 0) {
        return std::nullopt;
    }
    return address.port;
}

int openSimulatedSocket(int flags) {
    UniqueFd fd(REAL(socket)(AF_UNIX, SOCK_DGRAM | flags, 0));
    struct stat status {};
    if (!fd.isOpen() || fstat(fd.get(), &status) != 0) {
        return -1;
    }
    // No other socket of the machine has this inode, so parallel programs never clash.
    const PortAddress address = {.port = static_cast<uint32_t>(status.st_ino)};
    return REAL(bind)(fd.get(), address.get(), sizeof address) == 0 ? fd.release() : -1;
}

UniqueFd openScratchSocket() {
    return UniqueFd(REAL(socket)(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
}

void sendToPort(int fd, uint32_t port, const Bytes& datagram) {
    const PortAddress address = {.port = port};
    sendto(fd, datagram.data(), datagram.size(), MSG_DONTWAIT, address.get(), sizeof address);
}

void storeNetlinkAddress(uint32_t port, void* address, socklen_t& size) {
    const sockaddr_nl name = {.nl_family = AF_NETLINK, .nl_pad = 0, .nl_pid = port, .nl_groups = 0};
    memcpy(address, &name, std::min<size_t>(size, sizeof name));
    size = sizeof name;
}

Bytes gather(const msghdr& header) {
    Bytes datagram;
    for (size_t index = 0; index < header.msg_iovlen; ++index) {
        const auto* part = static_cast<const uint8_t*>(header.msg_iov[index].iov_base);
        datagram.insert(datagram.end(), part, part + header.msg_iov[index].iov_len);
    }
    return datagram;
}

/// Turns 0 or an errno value into the result of a system call.
int resultOf(int error) {
    if (error == 0) {
        return 0;
    }
    errno = error;
    return -1;
}

bool isAttached() {
    const std::lock_guard lock(gMutex);
    return gKernel != nullptr;
}

bool isSocket(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

bool isPrivateWirelessRequest(unsigned long number) {
    return number == SIOCSIWPRIV || (number >= SIOCIWFIRSTPRIV && number <= SIOCIWLASTPRIV);
}

}  // namespace

namespace sim {

void Kernel::attach(Kernel* kernel) {
    const std::lock_guard lock(gMutex);
    gKernel = kernel;
    gWasEverAttached = true;
}

void Kernel::deliver(uint32_t port, const Bytes& datagram) {
    sendToPort(openScratchSocket().get(), port, datagram);
}

bool Kernel::isOpen(uint32_t port) {
    const PortAddress address = {.port = port};
    return connect(openScratchSocket().get(), address.get(), sizeof address) == 0;
}

}  // namespace sim

extern "C" {

int socket(int domain, int type, int protocol) noexcept {
    if (domain == AF_NETLINK && protocol == NETLINK_GENERIC && isAttached()) {
        return openSimulatedSocket(type & (SOCK_CLOEXEC | SOCK_NONBLOCK));
    }
    return REAL(socket)(domain, type, protocol);
}

int bind(int fd, const sockaddr* address, socklen_t size) noexcept {
    // A simulated socket has its port id already, and libnl adopts the one it is told.
    return portOf(fd) ? 0 : REAL(bind)(fd, address, size);
}

int getsockname(int fd, sockaddr* address, socklen_t* size) noexcept {
    if (const auto port = portOf(fd)) {
        storeNetlinkAddress(*port, address, *size);
        return 0;
    }
    return REAL(getsockname)(fd, address, size);
}

int setsockopt(int fd, int level, int option, const void* value, socklen_t size) noexcept {
    const auto port = level == SOL_NETLINK ? portOf(fd) : std::nullopt;
    if (!port) {
        return REAL(setsockopt)(fd, level, option, value, size);
    }
    const std::lock_guard lock(gMutex);
    if (gKernel == nullptr || option != NETLINK_ADD_MEMBERSHIP) {
        return resultOf(ENOPROTOOPT);
    }
    return resultOf(gKernel->joinGroup(*port, *static_cast<const uint32_t*>(value)));
}

ssize_t sendmsg(int fd, const msghdr* header, int flags) {
    const auto port = portOf(fd);
    if (!port) {
        return REAL(sendmsg)(fd, header, flags);
    }
    const std::lock_guard lock(gMutex);
    if (gKernel == nullptr) {
        return resultOf(ECONNREFUSED);
    }
    const Bytes request = gather(*header);
    for (const Bytes& datagram : gKernel->answer(*port, request)) {
        sendToPort(fd, *port, datagram);
    }
    return static_cast<ssize_t>(request.size());
}

ssize_t recvmsg(int fd, msghdr* header, int flags) {
    if (!portOf(fd)) {
        return REAL(recvmsg)(fd, header, flags);
    }
    msghdr nameless = *header;
    nameless.msg_name = nullptr;
    nameless.msg_namelen = 0;
    const ssize_t size = REAL(recvmsg)(fd, &nameless, flags);
    header->msg_flags = nameless.msg_flags;
    header->msg_controllen = nameless.msg_controllen;
    if (header->msg_name != nullptr) {
        storeNetlinkAddress(0, header->msg_name, header->msg_namelen);
    }
    return size;
}

int ioctl(int fd, unsigned long number, ...) noexcept {
    va_list arguments;
    va_start(arguments, number);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (isPrivateWirelessRequest(number) && isSocket(fd)) {
        const std::lock_guard lock(gMutex);
        if (gKernel != nullptr) {
            return resultOf(gKernel->privateIoctl(number, *static_cast<iwreq*>(argument)));
        }
    }
    return REAL(ioctl)(fd, number, argument);
}

unsigned int if_nametoindex(const char* name) noexcept {
    std::unique_lock lock(gMutex);
    const unsigned int index = gKernel != nullptr ? gKernel->interfaceIndex(name) : 0;
    lock.unlock();
    return index != 0 ? index : REAL(if_nametoindex)(name);
}

}  // extern "C"
