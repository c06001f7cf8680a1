/*
 * Plays a WLAN control daemon on a Unix datagram socket. One thread receives a request, waits
 * while the mood is SILENT, replies, and then finishes a pending channel switch unless switches
 * are held. Monitors that have attached hear of events. mMutex guards what the thread shares with
 * callers, and mLifeMutex, taken first, makes stops and restarts take turns. Supplicant and
 * Hostapd add their own socket paths and texts.
 */
#include "sim/wlan/WlanDaemon.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <sstream>

#include "runtime/Text.h"
#include "runtime/VekMsg.h"

namespace sim {
namespace {

constexpr size_t kRequestSize = 4096;
constexpr char kAccepted[] = "OK\n";
constexpr char kRefused[] = "FAIL\n";

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    copyText(address.sun_path, path);
    return address;
}

/// False when the client is gone. One that does not keep up merely loses the datagram.
bool sendTo(int fd, const std::string& client, const std::string& datagram) {
    const sockaddr_un address = addressOf(client);
    return sendto(fd, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address) >= 0 ||
           errno == EAGAIN;
}

UniqueFd bindSocket(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // A socket file left by an earlier run would make bind() fail. Errors up to here are ignored,
    // since bind() reports a path that cannot be used.
    std::filesystem::remove(path, ignored);
    UniqueFd fd(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = addressOf(path);
    VekMsg::abortOnError(
        bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
        "Cannot bind a control socket");
    return fd;
}

}  // namespace

WlanDaemon::WlanDaemon(std::filesystem::path socketPath)
    : mSocketPath(std::move(socketPath)), mAnswers{{"PING", "PONG\n"}} {
    // Called in the body, when the members that the new thread uses are all initialized.
    restart();
}

WlanDaemon::~WlanDaemon() {
    stop();
}

void WlanDaemon::stop() {
    const std::lock_guard life(mLifeMutex);
    stopServing();
}

void WlanDaemon::restart() {
    const std::lock_guard life(mLifeMutex);
    // Comes before the lock below, since it takes mMutex itself. It also joins the old thread, and
    // assigning to a thread that is still joinable would end the program.
    stopServing();
    const std::lock_guard lock(mMutex);
    mSocket = bindSocket(mSocketPath);
    mRunning = true;
    mThread = std::thread(&WlanDaemon::serve, this);
}

void WlanDaemon::stopServing() {
    std::unique_lock lock(mMutex);
    // A second stop finds false here and returns, so the thread is joined just once.
    if (!std::exchange(mRunning, false)) {
        return;
    }
    // The thread waits either for a request or for a better mood.
    shutdown(mSocket.get(), SHUT_RD);
    mChanged.notify_all();
    // serve() needs the mutex to see that mRunning is false, so joining with it held would
    // deadlock.
    lock.unlock();
    mThread.join();

    // The socket is closed after the join because serve() receives from it without the lock. The
    // mood, answers, status and frequency survive a restart.
    lock.lock();
    mSocket.reset();
    mMonitors.clear();
    mSwitchTarget.reset();
}

void WlanDaemon::serve() {
    for (;;) {
        // Cleared for each request, so that nothing of a longer one before it trails a shorter
        // one.
        char text[kRequestSize] = {};
        sockaddr_un sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t length = recvfrom(mSocket.get(), text, sizeof text, 0,
                                        reinterpret_cast<sockaddr*>(&sender), &senderSize);
        const std::string request(textOf(text));
        const std::string client(textOf(sender.sun_path));
        // shutdown() wakes recvfrom() with no request, hence the check of the length. Requests are
        // recorded before the mood is looked at, so refused and unanswered ones count too.
        if (length > 0 && request != "ATTACH" && request != "DETACH") {
            commands.put(request);
        }

        std::unique_lock lock(mMutex);
        // The request is kept through the silence and answered when the mood changes. Later ones
        // queue in the socket meanwhile.
        mChanged.wait(lock, [this] { return !mRunning || mMood != Mood::SILENT; });
        if (!mRunning) {
            return;
        }
        // A refused request is not executed, so it neither attaches a monitor nor starts a switch.
        sendTo(mSocket.get(), client,
               mMood == Mood::REFUSING ? kRefused : execute(request, client));
        // Comes after the reply, so the client is sent OK before the event. A switch that was held
        // finishes here too, on the first request answered after the hold is lifted.
        if (!mHoldsSwitches) {
            finishSwitchLocked();
        }
    }
}

std::string WlanDaemon::execute(const std::string& request, const std::string& client) {
    // Without a space, find() gives npos and the whole request is the verb.
    const std::string verb = request.substr(0, request.find(' '));
    // Looked up first, so setAnswer() can replace even the built-in verbs.
    if (const auto answer = mAnswers.find(verb); answer != mAnswers.end()) {
        return answer->second;
    }
    if (verb == "ATTACH") {
        // Forgetting those that left without a word keeps the set small in a long run.
        std::erase_if(mMonitors,
                      [](const std::string& path) { return access(path.c_str(), F_OK) != 0; });
        mMonitors.insert(client);
        return kAccepted;
    }
    if (verb == "DETACH") {
        return mMonitors.erase(client) != 0 ? kAccepted : kRefused;
    }
    if (verb == "STATUS") {
        // The frequency is filled in at each request, so it follows a finished switch. The head
        // has to end its last line itself.
        return mStatusHead + "freq=" + std::to_string(mFrequency) + "\n" + mStatusTail;
    }
    return verb == "CHAN_SWITCH" ? acceptSwitch(request) : "UNKNOWN COMMAND\n";
}

std::string WlanDaemon::acceptSwitch(const std::string& request) {
    std::string verb;
    // Read just to get to the target: "CHAN_SWITCH 5 5200" gives 5 beacons and target 5200. Words
    // after that are ignored.
    int beacons = 0;
    int target = 0;
    // As the real daemons do: one switch at a time, and none to the channel it is on.
    if (!(std::istringstream(request) >> verb >> beacons >> target) || mSwitchTarget ||
        target == mFrequency) {
        return kRefused;
    }
    mSwitchTarget = target;
    return kAccepted;
}

void WlanDaemon::setMood(Mood mood) {
    const std::lock_guard lock(mMutex);
    mMood = mood;
    mChanged.notify_all();
}

void WlanDaemon::setAnswer(const std::string& verb, std::string reply) {
    const std::lock_guard lock(mMutex);
    mAnswers[verb] = std::move(reply);
}

void WlanDaemon::setStatus(std::string head, std::string tail) {
    const std::lock_guard lock(mMutex);
    mStatusHead = std::move(head);
    mStatusTail = std::move(tail);
}

void WlanDaemon::sendEvent(const std::string& text, const std::string& level) {
    const std::lock_guard lock(mMutex);
    broadcast(level + text);
}

void WlanDaemon::broadcast(const std::string& datagram) {
    // A monitor is dropped when sending to it fails, unless its queue is merely full. The caller
    // holds mMutex.
    std::erase_if(mMonitors, [&](const std::string& monitor) {
        return !sendTo(mSocket.get(), monitor, datagram);
    });
}

size_t WlanDaemon::monitorCount() const {
    const std::lock_guard lock(mMutex);
    return mMonitors.size();
}

void WlanDaemon::holdSwitches(bool hold) {
    const std::lock_guard lock(mMutex);
    mHoldsSwitches = hold;
}

bool WlanDaemon::finishSwitch() {
    const std::lock_guard lock(mMutex);
    return finishSwitchLocked();
}

bool WlanDaemon::abandonSwitch() {
    const std::lock_guard lock(mMutex);
    // The frequency stays as it was and monitors hear nothing.
    return std::exchange(mSwitchTarget, std::nullopt).has_value();
}

bool WlanDaemon::finishSwitchUnheard() {
    const std::lock_guard lock(mMutex);
    // The frequency changes as usual, but no event tells the monitors.
    return takeSwitchLocked().has_value();
}

std::optional<int> WlanDaemon::takeSwitchLocked() {
    if (mSwitchTarget) {
        // Clearing the target while taking it lets each switch finish once and makes room for the
        // next.
        mFrequency = *std::exchange(mSwitchTarget, std::nullopt);
        return mFrequency;
    }
    return std::nullopt;
}

bool WlanDaemon::finishSwitchLocked() {
    const std::optional<int> frequency = takeSwitchLocked();
    if (frequency) {
        broadcast("<3>AP-CSA-FINISHED freq=" + std::to_string(*frequency) + " dfs=0");
    }
    return frequency.has_value();
}

int WlanDaemon::frequency() const {
    const std::lock_guard lock(mMutex);
    return mFrequency;
}

void WlanDaemon::setFrequency(int mhz) {
    const std::lock_guard lock(mMutex);
    // A pending switch is left alone and replaces this value when it finishes.
    mFrequency = mhz;
}

Supplicant::Supplicant(const WpaRoot& root, const std::string& iface)
    : WlanDaemon(root.supplicantFolder() / iface) {
    const bool ownsGroup = iface.starts_with("p2p");
    // The thread is serving already, so the texts go in through the setters, which lock.
    setStatus("bssid=02:00:00:00:02:00\n",
              ownsGroup ? "ssid=DIRECT-vk\nmode=P2P GO\nwpa_state=COMPLETED\n"
                        : "ssid=home\nmode=station\nwpa_state=COMPLETED\n");
    // Answers are found by the first word, so these accept any arguments.
    setAnswer("SET", kAccepted);
    setAnswer("VENDOR", kAccepted);
    setAnswer("SIGNAL_POLL",
              "RSSI=" + std::to_string(kRssi) + "\nLINKSPEED=54\nNOISE=-92\nFREQUENCY=5180\n");
    // Just the heading, which stands for a scan that found no network.
    setAnswer("SCAN_RESULTS", "bssid / frequency / signal level / flags / ssid\n");
}

void Supplicant::loseLink() {
    sendEvent("CTRL-EVENT-DISCONNECTED bssid=02:00:00:00:01:00 reason=4 locally_generated=1");
}

Hostapd::Hostapd(const WpaRoot& root, const std::string& iface)
    : WlanDaemon(root.hostapdFolder() / iface) {
    setStatus("state=ENABLED\nphy=phy0\n",
              "num_sta_non_erp=0\nssid[0]=vek-hotspot\nnum_sta[0]=1\n");
}

}  // namespace sim
