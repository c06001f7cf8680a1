/*
 * Sends random calls to the daemon from simulated client processes and keeps account of the
 * answers they are owed. A surge picks seats at random, fills those that are empty and lets their
 * visitors act, while callbacks come in on the daemon's threads and may call again or kill the
 * process. Those who leave either die in their seats or move to a retired list, which each surge
 * clears of the dead and the fully served once the daemon has settled.
 */
#include "system/storm/Crowd.h"

#include <algorithm>

namespace storm {
namespace {

constexpr size_t kStepsPerSurge = 16;
constexpr size_t kStepsPerVisit = 10;
constexpr size_t kCallbacksPerDeath = 40;
constexpr size_t kMostRetired = 64;

}  // namespace

void Visitor::arrive(bool isMortal) {
    mMortal = isMortal;
    listen();
}

void Visitor::step() {
    // Granted before the call, because its callback may run before act() returns.
    mMayCallBack = true;
    act();
}

void Visitor::react() {
    if (!mStorm.isRaging() || mRetired) {
        return;
    }
    // The flip comes first, so that a lost one leaves the permit for a later callback. The
    // exchange lets just one of several concurrent callbacks spend it.
    if (mDice.flip() && mMayCallBack.exchange(false)) {
        mStorm.count(CALL_FROM_CALLBACK);
        act();
    }
    if (mMortal && mDice.oneIn(kCallbacksPerDeath)) {
        mStorm.count(DEATH_IN_CALLBACK);
        process().die();
    }
}

void Visitor::request(Kind kind, const std::function<bool()>& send) {
    // Booked first, because the answer may overtake the call's return.
    ++mAccounts[kind].accepted;
    if (!send()) {
        --mAccounts[kind].accepted;
    }
}

void Visitor::noteAnswer(Kind kind) {
    mStorm.count(ANSWER);
    const uint64_t answered = ++mAccounts[kind].answered;
    if (answered > mAccounts[kind].accepted) {
        mStorm.fail("an answer too many: " + describeAccounts());
    }
}

bool Visitor::isServedInFull() const {
    return std::all_of(mAccounts.begin(), mAccounts.end(),
                       [](const Account& account) { return account.answered == account.accepted; });
}

std::string Visitor::describeAccounts() const {
    const auto describe = [this](Kind kind) {
        return std::to_string(mAccounts[kind].answered) + " answers to " +
               std::to_string(mAccounts[kind].accepted);
    };
    return std::string(name()) + " had " + describe(COMMAND) + " commands and " + describe(QUERY) +
           " queries";
}

Crowd::Crowd(Storm& storm, uint64_t seed, Maker make, size_t seats)
    : mStorm(storm), mDice(seed), mMake(make), mSeats(seats) {}

void Crowd::surge() {
    for (size_t steps = 0; steps < kStepsPerSurge; ++steps) {
        step();
    }
    mStorm.daemon.settle();
    std::erase_if(mRetired, [this](const std::shared_ptr<Visitor>& visitor) {
        const bool isServed = visitor->isServedInFull();
        if (isServed) {
            mStorm.count(CLIENT_SERVED_IN_FULL);
        }
        return isServed || !visitor->process().isAlive();
    });
}

void Crowd::step() {
    const size_t index = mDice.below(mSeats.size());
    std::shared_ptr<Visitor>& seat = mSeats[index];
    // A dead visitor may keep its seat for a while: its last calls can still be on their way.
    if (seat == nullptr || (!seat->process().isAlive() && mDice.flip())) {
        mStorm.count(CLIENT_ARRIVAL);
        seat = mMake(mStorm, mDice.roll());
        // Seat 0 is never mortal, and the check below never lets it leave.
        seat->arrive(index != 0);
    }
    seat->step();
    if (index != 0 && seat->process().isAlive() && mDice.oneIn(kStepsPerVisit)) {
        leave(seat);
    }
}

void Crowd::leave(std::shared_ptr<Visitor>& seat) {
    // With 64 already waiting, whoever leaves has to die, which bounds the list.
    if (mRetired.size() < kMostRetired && mDice.flip()) {
        seat->retire();
        // The move leaves the seat null, so the next step that draws it brings in a new visitor.
        mRetired.push_back(std::move(seat));
    } else {
        mStorm.count(CLIENT_DEATH);
        seat->process().die();
    }
}

std::vector<std::shared_ptr<Visitor>> Crowd::living() const {
    std::vector<std::shared_ptr<Visitor>> visitors = mSeats;
    visitors.insert(visitors.end(), mRetired.begin(), mRetired.end());
    std::erase_if(visitors, [](const std::shared_ptr<Visitor>& visitor) {
        return visitor == nullptr || !visitor->process().isAlive();
    });
    return visitors;
}

void Crowd::disperse() {
    for (const std::shared_ptr<Visitor>& visitor : living()) {
        visitor->process().die();
    }
}

}  // namespace storm
