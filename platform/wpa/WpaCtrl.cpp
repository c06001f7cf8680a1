/*
 * Talks to the daemons over Unix datagram sockets, each connection with a socket file of its own
 * to which the replies come. Opening binds that file and then connects to the daemon's, both below
 * a root folder that all connections share. A request sends its command, hands on events until
 * something else heads the queue, and then receives that as the reply. Sending and waiting share
 * one deadline. The root is guarded by a mutex, while the time-out and the count of opens are
 * atomic.
 */
#include "wpa/WpaCtrl.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string_view>

#include "wpa/StandIn.h"

struct wpa_ctrl {
    ~wpa_ctrl() {
        // The caller of a failed open still wants to know why it failed.
        const int error = errno;
        // A negative descriptor means that socket() failed, before any file was bound. Otherwise
        // the file has to be removed here, since closing a socket leaves it in place.
        if (fd >= 0) {
            unlink(ownPath.c_str());
            close(fd);
        }
        errno = error;
    }

    // Non-blocking, so that waiting happens only in poll, where the deadline can limit it.
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    std::string ownPath;
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kEventSize = 4096;
/// Events start with their level, as in "<3>"; replies never do.
constexpr char kEventMark = '<';
constexpr std::string_view kAccepted = "OK\n";

std::mutex gRootMutex;
std::string gRoot;
std::atomic<std::chrono::milliseconds> gTimeout = standin::kDefaultWpaTimeout;
// Keeps the socket files of one process apart, as its connections share the process id.
std::atomic<unsigned> gOpenCount = 0;

std::string currentRoot() {
    const std::lock_guard lock(gRootMutex);
    return gRoot;
}

/// `call` is bind or connect.
bool callWithPath(int (*call)(int, const sockaddr*, socklen_t), int fd, const std::string& path) {
    sockaddr_un address{};
    // A path as long as the field is refused too, which leaves room for the terminating zero.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    return call(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

/// Repeats `transfer` for as long as it would block; returns 0, -1 or WPA_CTRL_TIMED_OUT.
template <typename Transfer>
int transferBefore(Clock::time_point deadline, pollfd readiness, Transfer transfer) {
    for (;;) {
        // Taken before the attempt, so that one last attempt follows the deadline and nothing that
        // came during the final wait is missed. Rounding up turns 0.4 ms into 1, where 0 would
        // make poll return at once and the loop spin.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (transfer() >= 0) {
            return 0;
        }
        // Besides a socket that would block, this is how skipToReply asks for another round.
        if (errno != EAGAIN) {
            return -1;
        }
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return WPA_CTRL_TIMED_OUT;
        }
        // After a signal the loop goes round again with the time left worked out afresh.
        if (poll(&readiness, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return -1;
        }
    }
}

/// Hands on the events at the head of the queue; not negative once a reply is next.
ssize_t skipToReply(wpa_ctrl* connection, void (*onEvent)(char* event, size_t length)) {
    // Peeking leaves the message queued, so that a reply can still be received whole by the
    // caller. An empty message gives 0 and counts as a reply.
    char first = '\0';
    const ssize_t peeked = recv(connection->fd, &first, sizeof first, MSG_PEEK);
    if (peeked <= 0 || first != kEventMark) {
        return peeked;
    }
    char event[kEventSize] = {};
    // The byte held back stays zero, so the event reaches the callback terminated even when it was
    // cut.
    size_t length = sizeof event - 1;
    if (wpa_ctrl_recv(connection, event, &length) == 0 && onEvent != nullptr) {
        onEvent(event, length);
    }
    // One at a time, so that a stream of events cannot outlast the deadline.
    errno = EAGAIN;
    return -1;
}

int requestAcceptance(wpa_ctrl* connection, std::string_view command) {
    // Room for the accepted answer only. A longer refusal is cut and still differs: "FAIL\n"
    // becomes "FAI".
    char reply[kAccepted.size()];
    size_t length = sizeof reply;
    const int result =
        wpa_ctrl_request(connection, command.data(), command.size(), reply, &length, nullptr);
    if (result == 0 && std::string_view(reply, length) != kAccepted) {
        errno = EPROTO;
        return -1;
    }
    return result;
}

}  // namespace

wpa_ctrl* wpa_ctrl_open(const char* path) {
    const std::string_view text = path;
    // The daemon's own folder: "/data/sockets/wlan0" gives "/data/sockets".
    return wpa_ctrl_open2(path, std::string(text.substr(0, text.rfind('/'))).c_str());
}

wpa_ctrl* wpa_ctrl_open2(const char* path, const char* clientFolder) {
    const std::string root = currentRoot();
    if (root.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    // Until it is released at the end, each early return destroys the connection, which removes
    // its file and keeps errno.
    auto connection = std::make_unique<wpa_ctrl>();
    if (connection->fd < 0) {
        return nullptr;
    }
    connection->ownPath = root + clientFolder + "/wpa_ctrl_" + std::to_string(getpid()) + "-" +
                          std::to_string(++gOpenCount);
    // An earlier process with this id may have crashed and left the file behind.
    unlink(connection->ownPath.c_str());
    // Binding comes first, because the daemon needs the client's address to reply to.
    const bool isConnected = callWithPath(bind, connection->fd, connection->ownPath) &&
                             callWithPath(connect, connection->fd, root + path);
    return isConnected ? connection.release() : nullptr;
}

void wpa_ctrl_close(wpa_ctrl* connection) {
    delete connection;
}

int wpa_ctrl_request(wpa_ctrl* connection, const char* command, size_t commandLength, char* reply,
                     size_t* replyLength, void (*onEvent)(char* event, size_t length)) {
    // One deadline for both steps: if sending takes 1 s of a time-out of 3 s, 2 s remain for the
    // reply.
    const Clock::time_point deadline = Clock::now() + gTimeout.load();
    const int fd = connection->fd;
    int result = transferBefore(deadline, {fd, POLLOUT, 0},
                                [&] { return send(fd, command, commandLength, MSG_NOSIGNAL); });
    if (result == 0) {
        result = transferBefore(deadline, {fd, POLLIN, 0},
                                [&] { return skipToReply(connection, onEvent); });
    }
    return result == 0 ? wpa_ctrl_recv(connection, reply, replyLength) : result;
}

int wpa_ctrl_attach(wpa_ctrl* connection) {
    return requestAcceptance(connection, "ATTACH");
}

int wpa_ctrl_detach(wpa_ctrl* connection) {
    return requestAcceptance(connection, "DETACH");
}

int wpa_ctrl_recv(wpa_ctrl* connection, char* event, size_t* length) {
    // Fails with EAGAIN when nothing is pending, and then leaves the length as it was.
    const ssize_t received = recv(connection->fd, event, *length, 0);
    if (received < 0) {
        return -1;
    }
    *length = static_cast<size_t>(received);
    return 0;
}

int wpa_ctrl_get_fd(wpa_ctrl* connection) {
    return connection->fd;
}

void standin::setWpaRoot(std::string folder) {
    const std::lock_guard lock(gRootMutex);
    gRoot = std::move(folder);
}

void standin::setWpaTimeout(std::chrono::milliseconds timeout) {
    gTimeout = timeout;
}
