/*
 * Puts the simulated modem through spells of trouble and floods of indications while clients use
 * the daemon. ModemFaults draws one weighted kind of trouble per strike, and each kind undoes its
 * own damage before the strike settles the daemon and pauses. ModemTraffic draws eight moves per
 * surge, some well formed and some garbage, then waits for the callbacks and the main loop. Faults
 * end either in a plain heal or in a recovery, which heals, restarts and waits for the clients, in
 * that order.
 */
#include <algorithm>

#include "system/storm/Peers.h"

namespace storm {
namespace {

using namespace std::chrono_literals;
using sim::ModemFault;
using sim::ModemService;

// Upper bounds, not lengths: pause() draws a time below what it is given, so a spell lasts about
// 10 ms on average.
constexpr auto kSpell = 20ms;
constexpr auto kMoment = 2ms;
/// Now and then a stall outlasts the time-out of an ordinary request.
constexpr auto kLongStall = 1500ms;
constexpr size_t kStallsPerLongStall = 40;

constexpr size_t kIndicationsPerSurge = 8;
constexpr size_t kLongestResponse = 1200;

/// The data-subscription clients' second application.
constexpr char kUnluckyApp[] = "app1";

}  // namespace

void ModemFaults::strike() {
    // The weights add up to 14, so a refusal comes 4 times in 14 and each kind of crash once.
    mDice.play({
        {4, [this] { refuse(); }},
        {3, [this] { stall(); }},
        {1, [this] { spoilResults(); }},
        {2, [this] { recover(); }},
        {1, [this] { crashRepeatedly(); }},
        {1, [this] { startInAnyOrder(); }},
        {1, [this] { crashOneService(); }},
        {1, [this] { crashDuringClientInit(); }},
    });
    mStorm.daemon.settle();
    mDice.pause(2 * kSpell);
}

ModemService& ModemFaults::anyService() {
    const std::vector<ModemService*> services = mModem.services();
    return *services[mDice.below(services.size())];
}

void ModemFaults::refuse() {
    mStorm.count(MODEM_REFUSAL);
    ModemService& service = anyService();
    // The noise follows a zeroed response header, so the answer does not fail at its very first
    // field.
    sim::Bytes nonsense = sim::bytesOf(umo_response_type_v01{});
    std::ranges::copy(mDice.garbage(kLongestResponse), std::back_inserter(nonsense));
    const auto failWith = [&](ModemFault fault) { service.fail(ModemService::kAnyMessage, fault); };
    mDice.play({
        {1, [&] { failWith(ModemFault::ERROR_RETURN); }},
        {1, [&] { failWith(ModemFault::FAILING_RESULT); }},
        {1, [&] { failWith(ModemFault::TIME_OUT); }},
        {1, [&] { service.answerWith(ModemService::kAnyMessage, nonsense); }},
        {1, [&] { service.refuseClients(); }},
    });
    // A client that is turned away as it starts stays out of work until the next restart.
    const bool meetsStartingClients = mDice.oneIn(3);
    // After a restart the fault meets clients as they start; without one it meets the requests of
    // those already connected.
    if (meetsStartingClients) {
        restart();
    }
    mDice.pause(kSpell);
    meetsStartingClients ? recover() : mModem.heal();
}

void ModemFaults::stall() {
    mStorm.count(MODEM_STALL);
    const bool dropsRequests = mDice.oneIn(4);
    if (dropsRequests) {
        anyService().fail(ModemService::kAnyMessage, ModemFault::NO_ANSWER);
    } else {
        anyService().stall();
    }
    mDice.pause(mDice.oneIn(kStallsPerLongStall) ? kLongStall : kSpell);
    // A dropped request gets no answer, so that case always ends in a restart. A plain stall does
    // so one time in four and is otherwise just healed.
    if (dropsRequests || mDice.oneIn(4)) {
        // This restart happens with the fault still set. Only recover() lifts it, and then
        // restarts once more.
        restart();
        recover();
    } else {
        mModem.heal();
    }
}

void ModemFaults::spoilResults() {
    mDice.play({
        {2, [this] { mModem.dsd.failConfiguring(kUnluckyApp, UMO_ERR_INTERNAL_V01); }},
        {1, [this] { mModem.dsd.failClearing(UMO_ERR_INTERNAL_V01); }},
        {2, [this] { mModem.dsd.holdResults(); }},
        {2, [this] { mModem.imss.setVerdict(std::nullopt); }},
        {2, [this] { mModem.imss.setVerdict(IMSS_STATUS_SUCCESS + 1); }},
    });
    mDice.pause(kSpell);
    // All of the settings are put back, whichever was drawn, so no branch has to remember what it
    // changed.
    mModem.dsd.failConfiguring(kUnluckyApp, UMO_ERR_NONE_V01);
    mModem.dsd.failClearing(UMO_ERR_NONE_V01);
    mModem.dsd.releaseResults();
    mModem.imss.setVerdict(IMSS_STATUS_SUCCESS);
}

void ModemFaults::crashRepeatedly() {
    // One to four restarts with at most 2 ms between them and no wait for the clients, so a crash
    // can hit them halfway through coming back. recover() adds the last restart.
    for (size_t crashes = mDice.between(1, 4); crashes > 0; --crashes) {
        restart();
        mDice.pause(kMoment);
    }
    recover();
}

void ModemFaults::startInAnyOrder() {
    mStorm.count(MODEM_RESTART);
    mModem.stop();
    // The draws can repeat: with five services, five draws may start one of them twice and another
    // not at all. The start of the whole modem below brings up those that were missed.
    for (size_t starts = mModem.services().size(); starts > 0; --starts) {
        mDice.pause(kMoment);
        anyService().start();
    }
    mModem.start();
    mStorm.awaitModemClients();
}

void ModemFaults::crashOneService() {
    ModemService& service = anyService();
    service.stop();
    mDice.pause(kMoment);
    service.start();
    mDice.pause(kSpell);
    recover();
}

void ModemFaults::crashDuringClientInit() {
    // Shared, because after a time-out the hook may still run when this function has returned and
    // its locals are gone.
    const auto crashed = std::make_shared<std::atomic<bool>>(false);
    ModemService* service = mDice.oneOf<ModemService*>(
        {&mModem.dsd, &mModem.wds, &mModem.imsa, &mModem.imss, &mModem.voice});
    // Set before the restart, since it is the clients coming back from that restart that are to
    // trigger it.
    service->duringNextClientInit([this, crashed] {
        // Runs on a thread of the daemon, perhaps while the restart below is still under way; the
        // mutex makes it wait its turn. The flag is raised afterwards, so whoever sees it knows
        // that the second restart is complete.
        restart();
        *crashed = true;
    });
    restart();
    if (!sim::waitUntil([&] { return crashed->load(); }, kPatience)) {
        mStorm.fail("a service of the restarted modem got no client");
    }
    mStorm.awaitModemClients();
}

void ModemFaults::restart() {
    mStorm.count(MODEM_RESTART);
    const std::lock_guard lock(mPowerMutex);
    mModem.restart();
}

void ModemFaults::recover() {
    // Healed first, or the returning clients would run into the old fault and the wait could fail.
    mModem.heal();
    restart();
    mStorm.awaitModemClients();
}

void ModemTraffic::surge() {
    sim::DsdService& dsd = mModem.dsd;
    // Counts moves rather than indications: releasing the band or stopping a keep-alive uses up a
    // turn too.
    for (size_t sent = 0; sent < kIndicationsPerSurge; ++sent) {
        mDice.play({
            {6, [&] { sendMalformed(); }},
            {4, [&] { changeCall(); }},
            {3, [&] { keepAlive(); }},
            {2, [&] { contendForBand(); }},
            {2, [&] { registerIms(); }},
            {1, [&] { dsd.refreshCountryCode(); }},
            {1, [&] { dsd.moveDataSubscription(mDice.between(1U, kSimCount)); }},
            {1, [&] { dsd.startMeasurement(mDice.below(3), mDice.below(5)); }},
            {1, [&] { dsd.stopMeasurement(mDice.below(3)); }},
        });
    }
    // The callbacks come first: settling before them would miss any work that they still hand to
    // the main loop.
    standin::awaitUmoCallbacks();
    mStorm.daemon.settle();
}

void ModemTraffic::changeCall() {
    mStorm.count(VOICE_CALL_CHANGE);
    // With only three ids, changes often hit a call that is already known, including one that has
    // ended. WLAN is listed twice and so comes up two times in three.
    mModem.voice.setCall({
        .id = mDice.between<uint8_t>(1, 3),
        .state =
            mDice.oneOf({VOICE_STATE_CONVERSATION, VOICE_STATE_DISCONNECTING, VOICE_STATE_END}),
        .type = mDice.oneOf({VOICE_TYPE_IP_VOICE, VOICE_TYPE_IP_VIDEO}),
        .mode = mDice.oneOf({VOICE_MODE_WLAN, VOICE_MODE_WLAN, VOICE_MODE_LTE}),
    });
}

void ModemTraffic::keepAlive() {
    const uint32_t subscription = mDice.oneOf({DSD_PRIMARY_SUBS, DSD_SECONDARY_SUBS});
    // An IPv4 address, an IPv6 address and something that is neither.
    const char* destination = mDice.oneOf({"198.51.100.7", "2001:db8::7", "nowhere"});
    if (mDice.flip()) {
        mModem.dsd.stopKeepAlive(subscription);
    } else if (mModem.dsd.startKeepAlive({.destination = destination}, subscription)) {
        mStorm.count(KEEP_ALIVE);
    }
}

void ModemTraffic::contendForBand() {
    if (mDice.flip()) {
        mModem.dsd.releaseBand();
    } else if (mModem.dsd.demandBand()) {
        mStorm.count(BAND_DEMAND);
    }
}

void ModemTraffic::registerIms() {
    mModem.imsa.setRegistration(
        mDice.oneOf({IMSA_PRIMARY_SUBSCRIPTION, IMSA_SECONDARY_SUBSCRIPTION}),
        static_cast<imsa_ims_registration_status_enum_v01>(mDice.below(5)),
        static_cast<imsa_service_rat_enum_v01>(mDice.below(4)));
}

void ModemTraffic::sendMalformed() {
    // The first service is listed twice and so gets two in five of these.
    const auto [service, object] =
        mDice.oneOf<std::pair<ModemService*, const umo_idl_service_object*>>({
            {&mModem.dsd, &dsd_umo_idl_service_object_v01},
            {&mModem.dsd, &dsd_umo_idl_service_object_v01},
            {&mModem.imsa, &imsa_umo_idl_service_object_v01},
            {&mModem.imss, &imss_umo_idl_service_object_v01},
            {&mModem.voice, voice_get_service_object_v02()},
        });
    // A copy, so that the changes below leave the service's own table alone.
    umo_idl_message_entry message = object->indications[mDice.below(object->indications.size())];
    // Half of the draws keep the right size. The others send an empty record, a shorter one, one a
    // byte too long, or the same size under a random id.
    mDice.play({
        // The right size gets the garbage past the decoder.
        {4, [] {}},
        {1, [&] { message.record_size = 0; }},
        {1, [&] { message.record_size = mDice.below(message.record_size); }},
        {1, [&] { ++message.record_size; }},
        {1, [&] { message.message_id = mDice.between<uint8_t>(0, 0xFF); }},
    });
    if (service->indicate(message.message_id, mDice.garbage(message.record_size)) > 0) {
        mStorm.count(MALFORMED_INDICATION);
    }
}

}  // namespace storm
