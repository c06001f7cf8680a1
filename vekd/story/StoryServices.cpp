// The chapters of the vendor HAL services.
#include "sim/clients/AgentClient.h"
#include "sim/clients/DdsClient.h"
#include "vekd/story/Story.h"

namespace story {
namespace {

using hal::latency2::Level;

// SIMs count from 1 here, while subscriptions and slots count from 0: SIM 1 is subscription 0, and
// slot 1 is printed as SIM 2.
constexpr uint32_t kFirstSim = 1;
constexpr uint32_t kSecondSim = 2;
constexpr size_t kRcsDocumentSize = 4500;

}  // namespace

// Two clients ask for latency levels in turn, and then the second one dies. After each step the
// modem is checked, so the chapter shows which level prevails and what remains when a client is
// gone.
void Story::lowerLatency() {
    // Requires the modem to end up at exactly the level just asked for. The second ask therefore
    // passes only if L5 prevails over the game's level, which is still in force.
    const auto ask = [&](const char* who, const sim::LatencyClientV2& client, Level level) {
        mTimeline.require(client.isConnected(), "link latency is not served");
        const sim::GrantedLevels granted = client.setLevel({.uplink = level, .downlink = level});
        mTimeline.sent(who, "latency level %d for default data", toInt(level));
        mTimeline.heard(who, "level %d is in effect", toInt(granted.uplink));
        tellOfLatency(level);
    };
    sim::LatencyClientV2 videoChat;
    ask("game", mGame, kGameLevel);
    ask("video chat", videoChat, Level::L5);

    videoChat.die();
    mTimeline.did("video chat", "dies");
    // The game doesn't ask again. The modem must fall back to its level merely because the video
    // chat is gone.
    tellOfLatency(kGameLevel);
}

void Story::passRawRequest() {
    constexpr char kApps[] = "org.example.maps;org.example.mail";
    const sim::AgentClient launcher;
    mTimeline.require(launcher.isConnected(), "the modem agent is not served");
    // Two statuses are checked: this one says whether the agent took the request, and the one in
    // the later response says how the request itself went.
    const auto status = launcher.sendRequest(sim::AgentClient::foregroundApps(kApps));
    mTimeline.require(status == hal::agent::StatusCode::OK, "the agent refused the request");
    mTimeline.sent("launcher", "foreground applications \"%s\"", kApps);

    const auto response =
        mTimeline.require(launcher.responses().next(), "the agent did not answer");
    mTimeline.require(response.status == hal::agent::StatusCode::OK, "the raw request failed");
    // Read after the response has arrived, and from the modem's own list, so the lines show what
    // reached it and not what the launcher sent.
    for (const std::string& app : mModem.dsd.foregroundApps()) {
        mTimeline.heard("modem", "%s is in the foreground", app.c_str());
    }
    mTimeline.heard("launcher", "the modem has taken the request");
}

void Story::preferSubscription() {
    const sim::DdsClient settings;
    mTimeline.require(settings.isConnected(), "the data-subscription manager is not served");
    // Subscribes before anything is asked, ahead of the feature, result and slot messages read
    // below.
    settings.subscribe();
    settings.switchFeature(true);
    mTimeline.sent("settings", "let the modem choose the data SIM");
    // Comparing with true matters: an empty optional and one that holds false both fail, whereas
    // testing the optional alone would accept a feature reported as off.
    mTimeline.require(settings.featureChanges().next() == true, "the feature did not come on");
    mTimeline.heard("settings", "the feature is on");

    const hal::dds::SubscriptionConfig wish = {"org.example.video", {{"8900101", 1}}, 1};
    settings.setPreferences({wish});
    mTimeline.sent("settings", "%s prefers carrier %s", wish.appName.c_str(),
                   wish.carriers.front().iin.c_str());
    const auto result = mTimeline.require(settings.setResults().next(), "the wish got no answer");
    mTimeline.require(result.status == hal::dds::StatusCode::OK, "the preference was not set");
    for (const auto& [app, preference] : mModem.dsd.preferences()) {
        mTimeline.heard("modem", "a preference for %s", app.c_str());
    }
    mTimeline.heard("settings", "the preference is set");

    mTimeline.require(mModem.dsd.moveDataSubscription(kSecondSim), "the modem cannot move data");
    mTimeline.sent("modem", "data has moved to SIM %u", kSecondSim);
    // The slot is the one the client heard, and adding 1 turns it back into a SIM number, so 1 is
    // printed as SIM 2.
    const uint32_t slot = mTimeline.require(settings.slotChanges().next(), "the move went unheard");
    mTimeline.heard("settings", "data is on SIM %u", slot + 1);
}

void Story::configureRcs() {
    using Status = sim::RcsClient::Status;
    constexpr uint32_t kSubscription = kFirstSim - 1;
    constexpr auto kGroup = sim::RcsClient::SettingsId::USER_AGENT_STRING;
    constexpr char kUserAgent[] = "ExampleMessenger/2.0";

    // The client is built inside a member, so it outlives this chapter. The reference stays valid
    // until mMessenger is reset or filled again.
    const sim::RcsClient& messenger = mMessenger.emplace(kFirstSim);
    mTimeline.require(messenger.isConnected(), "RCS configuration is not served");
    // The upload waits until the modem shows subscription 0 as bound, the same subscription whose
    // document is read back below.
    mTimeline.await([&] { return mModem.imss.isBound(kSubscription); }, "the SIM was not bound");

    messenger.upload({.config = std::vector<uint8_t>(kRcsDocumentSize, '.')});
    mTimeline.sent("messenger", "a configuration document of %zu bytes", kRcsDocumentSize);
    // A missing result is unequal to OK too, so silence fails in the same way as a refusal.
    mTimeline.require(messenger.results().next() == Status::OK, "the upload failed");
    const auto document = mTimeline.require(mModem.imss.document(kSubscription), "it got lost");
    mTimeline.heard("modem", "segments that join to %zu bytes", document.bytes.size());
    mTimeline.heard("messenger", "the modem has accepted the document");

    // Watching comes before setting, so that the change made by the next call is one the messenger
    // is already watching for.
    messenger.watch(kGroup);
    messenger.set(
        {.settingsId = kGroup, .stringData = {{hal::rcs1_1::IMS_USER_AGENT, kUserAgent}}});
    mTimeline.sent("messenger", "watches the user agent, and sets it to %s", kUserAgent);
    const auto change = mTimeline.require(messenger.changes().next(), "the change went unheard");
    // A change without strings counts as a refusal. The check also guards front() below, which
    // must not be called on an empty container.
    mTimeline.require(!change.stringData.empty(), "watching the user agent was refused");
    mTimeline.heard("messenger", "the user agent is now %s",
                    change.stringData.front().value.c_str());
}

// Waits until uplink and downlink both equal the wanted level for SIM 1. A match in one direction
// is not enough, and the line is printed only after the modem has it.
void Story::tellOfLatency(Level level) {
    const auto wanted = static_cast<uint32_t>(level);
    const sim::WdsService::Latency latency = {.uplink = wanted, .downlink = wanted};
    mTimeline.await([&] { return mModem.wds.latencyOf(kFirstSim) == latency; },
                    "the latency level did not reach the modem");
    mTimeline.heard("modem", "latency level %u for SIM %u", wanted, kFirstSim);
}

}  // namespace story
