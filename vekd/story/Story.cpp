#include "vekd/story/Story.h"

#include <cstdlib>

#include "android/StandIn.h"

namespace story {

Story::Story(sim::Device& device, Vek& vek, Timeline& timeline)
    : mDevice(device),
      mModem(device.modem),
      mVek(vek),
      mTimeline(timeline),
      mMainLoop(vek.getCom()) {}

void Story::play() {
    constexpr struct {
        const char* title;
        void (Story::*play)();
    } kChapters[] = {
        {"The daemon starts", &Story::startUp},
        {"Cellular data comes up", &Story::connectCellular},
        {"WLAN connects and becomes the default", &Story::connectWlan},
        {"A client requests a network, then dies", &Story::requestNetworkAndDie},
        {"The modem wants a NAT keep-alive", &Story::keepAlive},
        {"A call runs over WLAN", &Story::callOverWlan},
        {"The supplicant reports a lost link", &Story::loseWlan},
        {"The modem needs the 5 GHz band", &Story::vacateBand},
        {"Two clients ask for low latency", &Story::lowerLatency},
        {"A raw request passes through the modem agent", &Story::passRawRequest},
        {"An application gets a preferred SIM", &Story::preferSubscription},
        {"RCS is configured", &Story::configureRcs},
        {"The modem restarts", &Story::restartModem},
        {"All is quiet", &Story::fallAsleep},
    };
    for (const auto& chapter : kChapters) {
        mTimeline.chapter(chapter.title);
        (this->*chapter.play)();
    }
    mTimeline.end(EXIT_SUCCESS);
}

void Story::startUp() {
    awaitModemClients();

    mTimeline.require(mFramework.service() != nullptr, "the framework got no server interface");
    mFramework.registerCallback();
    mTimeline.sent("framework", "registers its callback");

    mStatusBar.watchNetConfig();
    mTimeline.sent("status bar", "watches the network configuration");
    tellOfCellular(
        mTimeline.require(mStatusBar.wwanConfigs().next(), "a new client was told nothing").netCfg);
}

void Story::fallAsleep() {
    for (const std::string& name : standin::heldWakeLocks()) {
        mTimeline.did("device", "is still kept awake by %s", name.c_str());
    }
    mTimeline.await([] { return standin::heldWakeLocks().empty(); }, "a wake lock is never let go");
    mTimeline.did("device", "has no wake lock left and may sleep");
}

}  // namespace story
