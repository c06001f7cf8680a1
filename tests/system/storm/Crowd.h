// The processes that call the daemon during the storm, and the account of what each is owed.
#pragma once

#include <memory>

#include "system/storm/Dice.h"
#include "system/storm/Storm.h"

namespace storm {

/// One process. It acts on its crowd's thread, and from its callbacks on the daemon's threads.
class Visitor : public std::enable_shared_from_this<Visitor> {
public:
    Visitor(Storm& storm, uint64_t seed) : mStorm(storm), mDice(seed) {}
    virtual ~Visitor() = default;

    /// Once, as soon as a shared pointer owns it. Only a mortal visitor dies in a callback.
    void arrive(bool isMortal);
    void step();
    /// From now on it only waits for its answers.
    void retire() { mRetired = true; }

    /// Whether it has had exactly as many answers as requests were accepted, of each kind.
    bool isServedInFull() const;
    std::string describeAccounts() const;

    virtual sim::ClientProcess& process() = 0;

protected:
    /// The callback through which a request is answered.
    enum Kind { COMMAND, QUERY, KINDS };

    /// Makes a request that is owed an answer if `send` says that it was accepted.
    void request(Kind kind, const std::function<bool()>& send);
    void noteAnswer(Kind kind);

    /// Passes what arrives in `inbox` to `note`, and may then call back in or die.
    template <typename Message, typename Note>
    void hear(sim::Inbox<Message>& inbox, Note note) {
        inbox.react([weak = weak_from_this(), &inbox, note](const Message& message) {
            inbox.takeAll();
            if (const std::shared_ptr<Visitor> self = weak.lock()) {
                note(message);
                self->react();
            }
        });
    }

    template <typename Message>
    void hearNews(sim::Inbox<Message>& inbox) {
        hear(inbox, [](const Message&) {});
    }

    template <typename Message>
    void hearAnswers(sim::Inbox<Message>& inbox, Kind kind) {
        hear(inbox, [this, kind](const Message&) { noteAnswer(kind); });
    }

    Storm& mStorm;
    Dice mDice;

private:
    struct Account {
        std::atomic<uint64_t> accepted = 0;
        std::atomic<uint64_t> answered = 0;
    };

    virtual const char* name() const = 0;
    virtual void listen() = 0;
    /// Makes one call. Any thread, for a visitor that hears anything.
    virtual void act() = 0;

    void react();

    bool mMortal = false;
    std::atomic<bool> mRetired = false;
    /// Renewed by each step, so that callbacks and the calls from them cannot feed on each other.
    std::atomic<bool> mMayCallBack = false;
    std::array<Account, KINDS> mAccounts;
};

/// The visitors of one service, who come and go. One thread at a time.
///
/// The dead are owed nothing, so an answer that was lost would go unnoticed with them. Half of
/// those who leave therefore wait for their answers first, to the end of the test if need be.
class Crowd {
public:
    using Maker = std::shared_ptr<Visitor> (*)(Storm& storm, uint64_t seed);

    Crowd(Storm& storm, uint64_t seed, Maker make, size_t seats);

    /// Takes some steps, and waits for the main loop to catch up.
    void surge();

    std::vector<std::shared_ptr<Visitor>> living() const;
    /// They all die.
    void disperse();

private:
    void step();
    void leave(std::shared_ptr<Visitor>& seat);

    Storm& mStorm;
    Dice mDice;
    const Maker mMake;
    /// The first seat's visitor stays for the whole storm.
    std::vector<std::shared_ptr<Visitor>> mSeats;
    std::vector<std::shared_ptr<Visitor>> mRetired;
};

}  // namespace storm
