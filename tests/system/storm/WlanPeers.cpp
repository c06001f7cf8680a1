/*
 * Disturbs the WLAN side of the daemon during the storm: links that come and go, odd events,
 * restarts, and daemons or a driver that misbehave. Each strike picks one disturbance by weight
 * and lets the daemon settle. The upset methods put the moods back before they return, whereas
 * links and the short WPA timeout last until clearUp. So clearUp has to run before the services
 * are expected to work normally.
 */
#include "system/storm/Peers.h"
#include "wlan/VekSupplicantWrapper.h"

namespace storm {
namespace {

using namespace std::chrono_literals;

constexpr auto kSpell = 10ms;
/// Short enough to expire within a spell of silence.
constexpr auto kWpaTimeout = 5ms;

constexpr int kChannelIn24GHz = 2437;
constexpr int kChannelIn5GHz = 5180;
constexpr size_t kLongestEvent = 5000;

}  // namespace

WlanWeather::WlanWeather(Storm& storm, uint64_t seed)
    : mStorm(storm), mDevice(storm.device), mDice(seed) {
    // Stays in force beyond this object's own calls, until clearUp restores the default.
    standin::setWpaTimeout(kWpaTimeout);
}

void WlanWeather::strike() {
    // The weights add up to 23, so the driver is upset in about one strike out of 23 and a link
    // changes in six.
    mDice.play({
        {6, [this] { changeLink(); }},
        {6, [this] { sendEvent(); }},
        {6, [this] { actAsHost(); }},
        {2, [this] { restartDaemon(); }},
        {2, [this] { upsetDaemon(); }},
        {1, [this] { upsetDriver(); }},
    });
    // Lets the daemon digest this strike before the same thread deals the next.
    mStorm.daemon.settle();
}

void WlanWeather::clearUp() {
    standin::setWpaTimeout(standin::kDefaultWpaTimeout);
    mDevice.measurement.stationDisconnects();
    mDevice.measurement.softApStops();
    mDevice.measurement.p2pGroupEnds();
}

sim::WlanDaemon& WlanWeather::anyDaemon() {
    return *mDice.oneOf<sim::WlanDaemon*>(
        {&mDevice.supplicant, &mDevice.hostapd, &mStorm.p2pSupplicant});
}

void WlanWeather::changeLink() {
    sim::MeasurementLibrary& links = mDevice.measurement;
    // Three times in four the channel is in the 5 GHz band, the one that checkBandVacate shows
    // being given up on demand.
    const int channel = mDice.oneIn(4) ? kChannelIn24GHz : kChannelIn5GHz;
    // The daemon retuned here is picked at random and need not be the one whose link changes
    // below.
    anyDaemon().setFrequency(channel);
    // Hosts start three times as often as they stop, so a soft AP or a group is often up when the
    // band is demanded.
    mDice.play({
        {1, [&] { links.stationConnects(channel); }},
        {2, [&] { links.stationDisconnects(); }},
        {3, [&] { links.softApStarts(mDevice.hostapd); }},
        {1, [&] { links.softApStops(); }},
        {3, [&] { links.p2pGroupStarts(mStorm.p2pSupplicant); }},
        {1, [&] { links.p2pGroupJoined(channel); }},
        {1, [&] { links.p2pGroupEnds(); }},
    });
}

void WlanWeather::sendEvent() {
    const sim::Bytes noise = mDice.garbage(mDice.below(kLongestEvent));
    mDice.play({
        {3, [&] { mDevice.supplicant.loseLink(); }},
        {1, [&] { anyDaemon().sendEvent("CTRL-EVENT-SCAN-RESULTS"); }},
        {1, [&] { anyDaemon().sendEvent("AP-CSA-FINISHED"); }},
        {1,
         [&] {
             // Built from a pair of iterators, so zero bytes in the noise are carried along and do
             // not cut the event short.
             anyDaemon().sendEvent({noise.begin(), noise.end()}, "");
         }},
        {1, [&] { mDevice.driver.sendStatistics("wlan0", noise); }},
        {1, [&] { mDevice.driver.sendDatagram(noise); }},
    });
}

void WlanWeather::actAsHost() {
    const WqeResult verdict = {mDice.oneOf({WLAN_QUALITY_BAD, WLAN_QUALITY_GOOD}),
                               WQE_RESULT_CONCLUDED};
    // The lambda uses this thread's locals and dice by reference, so it must have finished before
    // this function goes on.
    mStorm.daemon.onMainThread([&] {
        mDevice.quality.report(mDice.oneOf({"voice", "video"}), verdict);
        char reply[sizeof "PONG\n"] = {};
        // The buffer has 6 bytes, 5 for the reply and one for the terminator, so a length of 5
        // keeps the last byte zero.
        size_t length = sizeof reply - 1;
        mStorm.daemon.vek().getSrm().getSupplicant()->sendCommandToSupplicant(
            "PING", reply, &length, SUPPLICANT_WLAN);
    });
}

void WlanWeather::restartDaemon() {
    mStorm.count(WLAN_DAEMON_RESTART);
    sim::WlanDaemon& daemon = anyDaemon();
    // Half of the restarts leave the daemon gone for a spell first. The others follow without a
    // gap.
    if (mDice.flip()) {
        daemon.stop();
        mDice.pause(kSpell);
    }
    daemon.restart();
}

void WlanWeather::upsetDaemon() {
    using Mood = sim::WlanDaemon::Mood;
    mStorm.count(WLAN_FAULT);
    sim::WlanDaemon& daemon = anyDaemon();
    mDice.play({
        {1, [&] { daemon.setMood(Mood::REFUSING); }},
        {1, [&] { daemon.setMood(Mood::SILENT); }},
        {1, [&] { daemon.holdSwitches(true); }},
    });
    mDice.pause(kSpell);
    // One time in three the daemon restarts while the fault is still in force.
    if (mDice.oneIn(3)) {
        mStorm.count(WLAN_DAEMON_RESTART);
        daemon.restart();
    }
    // Undoes all three faults, whichever was chosen. The switch is finished last, once switches
    // are no longer held, so that none stays pending.
    daemon.setMood(Mood::HELPFUL);
    daemon.holdSwitches(false);
    daemon.finishSwitch();
}

void WlanWeather::upsetDriver() {
    using Mood = sim::WlanDriver::Mood;
    mStorm.count(WLAN_FAULT);
    // A missing answer holds the main loop up for a second, so that is kept rare.
    const Mood mood = mDice.oneIn(40)
                          ? mDice.oneOf({Mood::SILENT, Mood::LATE})
                          : mDice.oneOf({Mood::REFUSING, Mood::TRUNCATING, Mood::OVERSIZING});
    mDice.oneIn(4) ? mDevice.driver.setControllerMood(mood) : mDevice.driver.setMood(mood);
    mDice.pause(kSpell);
    // Both are reset, because only one was changed and which one is not remembered.
    mDevice.driver.setControllerMood(Mood::HELPFUL);
    mDevice.driver.setMood(Mood::HELPFUL);
}

}  // namespace storm
