#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "runtime/UniqueFd.h"
#include "sim/device/Inbox.h"
#include "sim/wlan/WpaRoot.h"

namespace sim {

/// What wpa_supplicant and hostapd have in common: a control socket, served by a thread of its own
/// from the moment of construction, and an access point that can change its channel, one switch at
/// a time and never to the channel it is on, and tells its frequency in its STATUS. Any thread.
class WlanDaemon {
public:
    enum class Mood {
        HELPFUL,
        /// Answers FAIL to everything.
        REFUSING,
        /// Like a stopped process: when the mood changes, it works off what it was sent.
        SILENT,
    };

    explicit WlanDaemon(std::filesystem::path socketPath);
    ~WlanDaemon();

    /// A crash: monitors and unanswered requests are lost. Not from a reaction of `commands`.
    void stop();
    /// Starts again, after a crash if it was still running. Mood and answers stay as they are.
    void restart();

    void setMood(Mood mood);
    /// The reply to every command whose first word is `verb`.
    void setAnswer(const std::string& verb, std::string reply);

    /// Sends `level` and `text` to every attached monitor.
    void sendEvent(const std::string& text, const std::string& level = "<3>");
    size_t monitorCount() const;

    /// While they are held, an accepted channel switch waits for finishSwitch().
    void holdSwitches(bool hold);
    /// False when no switch was waiting.
    bool finishSwitch();
    /// Lets a waiting switch go without a word, as a daemon that gives it up does.
    bool abandonSwitch();
    /// Finishes a waiting switch but tells no monitor, as when the event is lost.
    bool finishSwitchUnheard();
    /// In MHz; the access point starts on 5180.
    int frequency() const;
    /// Moves the access point without a word, as when it is set up anew.
    void setFrequency(int mhz);

    /// Every request but ATTACH and DETACH, put here before it is answered.
    Inbox<std::string> commands;

protected:
    /// What STATUS says before and after the line of the frequency.
    void setStatus(std::string head, std::string tail);

private:
    static constexpr int kInitialFrequency = 5180;

    void stopServing();
    void serve();
    std::string execute(const std::string& request, const std::string& client);
    std::string acceptSwitch(const std::string& request);
    void broadcast(const std::string& datagram);
    /// The new frequency, or none when no switch was waiting.
    std::optional<int> takeSwitchLocked();
    bool finishSwitchLocked();

    const std::filesystem::path mSocketPath;

    /// Held across a stop or a restart.
    std::mutex mLifeMutex;
    std::thread mThread;

    /// Guards everything below.
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    UniqueFd mSocket;
    bool mRunning = false;
    Mood mMood = Mood::HELPFUL;
    std::map<std::string, std::string> mAnswers;
    std::set<std::string> mMonitors;
    bool mHoldsSwitches = false;
    std::optional<int> mSwitchTarget;
    int mFrequency = kInitialFrequency;
    std::string mStatusHead;
    std::string mStatusTail;
};

/// wpa_supplicant on one interface: the station's, or "p2p0".
class Supplicant : public WlanDaemon {
public:
    /// What it reports to a signal poll, in dBm.
    static constexpr int kRssi = -27;

    explicit Supplicant(const WpaRoot& root, const std::string& iface = "wlan0");

    /// Tells its monitors that the access point is out of reach.
    void loseLink();
};

/// hostapd on "wlan0" or, as the chipset families orun and tibbe have it, on "softap0".
class Hostapd : public WlanDaemon {
public:
    explicit Hostapd(const WpaRoot& root, const std::string& iface = "wlan0");
};

}  // namespace sim
