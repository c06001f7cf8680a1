#pragma once

#include <optional>

#include "Vek.h"
#include "sim/clients/ApiClient.h"
#include "sim/clients/LatencyClient.h"
#include "sim/clients/RcsClient.h"
#include "sim/device/Device.h"
#include "sim/device/LoopVisitor.h"
#include "sim/framework/Framework.h"
#include "vekd/story/Timeline.h"

namespace story {

/// A day in the life of a phone, played against the daemon through its real interfaces. Whatever
/// is printed as heard is read back from the peer that heard it.
class Story {
public:
    /// On the main thread, once the factory is published and before the loop runs.
    Story(sim::Device& device, Vek& vek, Timeline& timeline);

    /// On a thread of its own. Ends the process.
    [[noreturn]] void play();

private:
    static constexpr auto kGameLevel = hal::latency2::Level::L3;

    void startUp();
    void fallAsleep();

    // StoryNetworks.cpp
    void connectCellular();
    void connectWlan();
    void requestNetworkAndDie();
    void loseWlan();
    void tellOfCellular(const hal::api::NetCfgInfo& network);
    void tellOfWlan();
    void tellOfNetworkRequest(bool bringUp);

    // StoryModem.cpp
    void keepAlive();
    void callOverWlan();
    void vacateBand();
    void restartModem();
    void awaitModemClients();
    void tellOfTypeOfService(bool start);
    void tellOfChannelSwitch();
    void tellOfHotspotReport();

    // StoryServices.cpp
    void lowerLatency();
    void passRawRequest();
    void preferSubscription();
    void configureRcs();
    void tellOfLatency(hal::latency2::Level level);

    sim::Device& mDevice;
    sim::Modem& mModem;
    Vek& mVek;
    Timeline& mTimeline;
    sim::LoopVisitor mMainLoop;

    // The processes that stay for more than one chapter.
    sim::Framework mFramework{sim::Framework::Registration::LATER};
    sim::ApiClient mStatusBar;
    sim::LatencyClientV2 mGame;
    std::optional<sim::RcsClient> mMessenger;
};

}  // namespace story
