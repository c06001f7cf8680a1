// A changed WLAN report makes four hand-offs: from the sender to the HIDL thread, from there to the
// main loop and back to the sender, and from the client's callback to the sender.
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <thread>

#include "bench/Doorbell.h"
#include "bench/Figures.h"
#include "bench/WlanWatcher.h"
#include "runtime/Text.h"

namespace bench {
namespace {

/// Lets every thread go back to sleep before a trip. A loop that was still draining its queue would
/// take the next report along and save itself a hand-off.
constexpr auto kPause = std::chrono::microseconds(20);

/// Keeps the caller, the threads that it starts, the HIDL thread and the main loop on one
/// processor.
///
/// Left to the scheduler, each road's threads settle on processors of their own, and the ratio says
/// only who was lucky. It is also the harder case: no slow wake-up of another processor pads the
/// reference, and none of the daemon's work is done in parallel.
class OneProcessor {
public:
    explicit OneProcessor(Stage& stage) : mStage(stage) {
        sched_getaffinity(0, sizeof mFormer, &mFormer);
        cpu_set_t current{};
        CPU_SET(sched_getcpu(), &current);
        confineTo(current);
    }

    ~OneProcessor() { confineTo(mFormer); }

private:
    void confineTo(const cpu_set_t& processors) const {
        const auto confine = [&] {
            mStage.require(sched_setaffinity(0, sizeof processors, &processors) == 0,
                           "a thread cannot choose its processor");
        };
        confine();
        standin::transact(confine);
        mStage.daemon.onMainThread(confine);
    }

    Stage& mStage;
    cpu_set_t mFormer{};
};

int lookUpMtu() {
    const UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq request = {};
    copyText(request.ifr_name, Stage::kWlanIface);
    return ioctl(fd.get(), SIOCGIFMTU, &request) == 0 ? request.ifr_mtu : 0;
}

/// The reference: the same four hand-offs and the two MTU look-ups, and nothing else.
class BareRoad {
public:
    ~BareRoad() {
        mEnding = true;
        mCall.ring();
        mWork.ring();
    }

    /// Answers the MTU that was found.
    int travel() {
        mCall.ring();
        mReturn.wait();
        mCallback.waitPatiently();
        return mMtu;
    }

private:
    void relay() const {
        while (mCall.wait() > 0 && !mEnding) {
            mWork.ring();
            mReturn.ring();
        }
    }

    void loop() {
        while (mWork.wait() > 0 && !mEnding) {
            mMtu = std::min(lookUpMtu(), lookUpMtu());
            mCallback.ring();
        }
    }

    Doorbell mCall;
    Doorbell mReturn;
    Doorbell mWork;
    Doorbell mCallback;
    std::atomic<int> mMtu = 0;
    std::atomic<bool> mEnding = false;
    std::jthread mRelay{[this] { relay(); }};
    std::jthread mLoop{[this] { loop(); }};
};

/// The sender of reports and the client that hears of them.
class DaemonRoad {
public:
    explicit DaemonRoad(Stage& stage)
        : mStage(stage), mClient(stage, [this](const auto& info) { hear(info.netCfg); }) {}

    /// Answers the MTU that the client was told, or zero unless it was told of this report.
    int travel() {
        const hal::server::WlanInfo& report = mStage.reportChangedWlan();
        const bool wasTold = mCallback.waitPatiently() == 1 && mAddress == report.ipAddr;
        return wasTold ? mMtu : 0;
    }

private:
    void hear(const hal::api::NetCfgInfo& network) {
        mAddress = network.ipV4Addr;
        mMtu = toInt(network.mtu);
        mCallback.ring();
    }

    Stage& mStage;
    Doorbell mCallback;
    std::string mAddress;
    int mMtu = 0;
    WlanWatcher mClient;
};

}  // namespace

Reading measureRoundTrip(Stage& stage, benchmark::State& state) {
    const int mtu = lookUpMtu();
    stage.require(mtu > 0, "the kernel tells no MTU");
    const auto travel = [&](auto& road) {
        std::this_thread::sleep_for(kPause);
        return timeOf([&] { stage.require(road.travel() == mtu, "a report went astray"); });
    };

    const OneProcessor oneProcessor(stage);
    DaemonRoad daemonRoad(stage);
    BareRoad bareRoad;
    std::vector<Clock::duration> daemonTimes;
    std::vector<Clock::duration> bareTimes;
    const size_t linesBefore = Stage::logLines();
    while (state.KeepRunning()) {
        daemonTimes.push_back(travel(daemonRoad));
        bareTimes.push_back(travel(bareRoad));
    }

    const size_t linesEach = (Stage::logLines() - linesBefore) / daemonTimes.size();
    return {medianOf(daemonTimes).count(), medianOf(bareTimes).count(),
            std::to_string(daemonTimes.size()) + " reports of " + std::to_string(linesEach) +
                " log lines each"};
}

}  // namespace bench
