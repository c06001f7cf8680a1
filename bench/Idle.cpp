// Wake-ups as the kernel counts them: a thread that wakes up is switched out once more.
#include <unistd.h>

#include <fstream>
#include <thread>

#include "android/StandIn.h"
#include "bench/Figures.h"

namespace bench {
namespace {

constexpr auto kTurn = std::chrono::seconds(1);

/// The second loop's safety timers run for up to two seconds after their lock has gone, and nothing
/// outside shows their end.
constexpr auto kSafetyTimersEnded = std::chrono::seconds(3);

/// What the kernel says of the thread under `name`.
std::string statusOf(pid_t thread, const std::string& name) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    std::string word;
    while (status >> word && word != name + ":") {
    }
    status >> word;
    return word;
}

bool isAsleep(pid_t thread) {
    return statusOf(thread, "State") == "S";
}

long sleepsOf(pid_t thread) {
    return std::stol(statusOf(thread, "voluntary_ctxt_switches"));
}

/// The second loop is the thread that tells RCS clients of a modem restart.
pid_t findSecondLoop(Stage& stage) {
    std::atomic<pid_t> thread = 0;
    stage.messenger.reconfigRequests().react([&](std::monostate) { thread = gettid(); });
    stage.restartModem();
    stage.messenger.reconfigRequests().react(nullptr);
    return thread;
}

/// Has the daemon take every wake lock that a timer lets go, and answers how many it holds.
size_t provokeWakeLocks(Stage& stage) {
    sim::Modem& modem = stage.device.modem;
    const sim::VoiceService::ModemCall call;
    modem.dsd.refreshCountryCode();
    modem.imsa.setRegistration(IMSA_PRIMARY_SUBSCRIPTION, IMSA_STATUS_REGISTERED, IMSA_RAT_WLAN);
    modem.voice.setCall(call);
    modem.voice.endCall(call.id);
    standin::awaitUmoCallbacks();
    return standin::heldWakeLocks().size();
}

}  // namespace

Reading measureIdle(Stage& stage, benchmark::State& state) {
    const pid_t mainLoop = stage.daemon.onMainThread(gettid);
    const pid_t secondLoop = findSecondLoop(stage);
    stage.require(secondLoop != mainLoop, "the second loop was not found");
    std::this_thread::sleep_for(kSafetyTimersEnded);

    const size_t wakeLocks = provokeWakeLocks(stage);
    stage.require(wakeLocks > 0, "no wake lock was taken");
    stage.daemon.settle();
    stage.await([] { return standin::heldWakeLocks().empty(); }, "a wake lock is never let go");
    stage.await([&] { return isAsleep(mainLoop) && isAsleep(secondLoop); }, "a loop never sleeps");

    const long mainBefore = sleepsOf(mainLoop);
    const long secondBefore = sleepsOf(secondLoop);
    while (state.KeepRunning()) {
        std::this_thread::sleep_for(kTurn);
    }
    const long mainAfter = sleepsOf(mainLoop);
    const long secondAfter = sleepsOf(secondLoop);

    stage.restartModem();
    stage.await(
        [&] { return sleepsOf(mainLoop) > mainAfter && sleepsOf(secondLoop) > secondAfter; },
        "the kernel does not count the loops' wake-ups");
    return {.figure = static_cast<double>(mainAfter - mainBefore + secondAfter - secondBefore),
            .work = std::to_string(state.iterations()) + " s after " + std::to_string(wakeLocks) +
                    " wake locks were let go"};
}

}  // namespace bench
