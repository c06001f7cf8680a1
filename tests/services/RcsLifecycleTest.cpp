// RCS configuration while the modem and the clients come and go.
#include "android/StandIn.h"
#include "services/RcsFixture.h"
#include "support/LogRecorder.h"
#include "support/Resources.h"
#include "support/RunningDaemon.h"
#include "support/Stepping.h"

namespace {

using android::sp;
using hal::rcs1_0::RequestStatus;
using sim::ModemFault;
using sim::RcsClient;
using testing::ElementsAre;
using Token = RcsClient::Token;

// A leak must add up to more than this to be seen: over the 10000 clients of the longest test, two
// bytes lost for each would come to 20000 and pass the 16384 allowed here.
constexpr long kHeapSlack = 16 * 1024;

// The tests start, stop and restart the modem at chosen moments and then judge the result with the
// helpers below. The fixture starts with the modem off, so a test that needs it must call
// startModem() itself.
class RcsLifecycleTest : public RcsFixture {
protected:
    // Passes only if a set reaches the modem and a get brings the same value back. Callers use a
    // new value after a restart where an old answer must not pass for a new one.
    void expectWorking(RcsClient& from, int64_t value) {
        EXPECT_EQ(set(from, publishTimer(value)), Status::OK);
        EXPECT_EQ(get(from, kPresence), (Reading{Status::OK, publishTimer(value)}));
    }

    // Goes through upload, set and get, since each of the three answers through its own request.
    void expectFailing(RcsClient& from) {
        EXPECT_EQ(upload(from, {1}), Status::FAIL);
        EXPECT_EQ(set(from, publishTimer(1)), Status::FAIL);
        EXPECT_EQ(get(from, kPresence), kFailedReading);
    }

    /// Whether `from` is the one who hears of the next change.
    void expectListening(RcsClient& from) {
        // Subscription 0 belongs to slot 1, so this suits only clients of slot 1. The record
        // carries 9 for key 100, which publishTimer(9) spells out on the client's side.
        imss.change(0, IMSS_SET_PRESENCE_CONFIG, publishTimerRecord(9));
        EXPECT_EQ(from.changes().next(), publishTimer(9));
    }

    /// How much the heap grows over `rounds` of `body`, after a warm-up.
    template <typename Body>
    long heapGrowth(int rounds, Body body) {
        // Counted before the warm-up, so that a worker started by the body has to be gone again
        // before the heap is measured. The test below uses at most, not equal, because a thread
        // that was just ending here may have left since.
        const long threads = threadCount();
        const auto heapAfter = [&](int times) {
            // An ASSERT in the body leaves only the body, so the loop itself has to stop at a
            // failure instead of waiting out the same one up to a thousand times.
            for (int i = 0; i < times && !HasFailure(); ++i) {
                body();
                // The modem's record of requests would otherwise grow with the rounds and be taken
                // for a leak.
                imss.requests.takeAll();
            }
            settle();
            EXPECT_TRUE(sim::waitUntil([&] { return threadCount() <= threads; }));
            return static_cast<long>(heapInUse());
        };
        // Ten rounds let whatever is allocated once and then kept settle into the first figure, so
        // that the difference shows only what grows with the rounds.
        const long before = heapAfter(10);
        return heapAfter(rounds) - before;
    }
};

// Covers both a modem that has never been there and one that has gone away.
TEST_F(RcsLifecycleTest, WithoutAModemEveryRequestIsRefusedAtOnce) {
    expectFailing(client);
    client.watch(kServices);
    // A change callback carries no status, so a refused registration is told by empty data.
    EXPECT_EQ(client.changes().next(), SettingsData{});

    startModem();
    imss.stop();
    settle();
    expectFailing(client);
    // startModem() took the one announcement of the modem's coming, so anything left here would be
    // an announcement of its going.
    EXPECT_TRUE(client.reconfigRequests().empty());
    EXPECT_TRUE(client.changes().empty());
}

TEST_F(RcsLifecycleTest, BothSlotsWorkApartForClientsThatCameBeforeTheModemOrItsRestart) {
    RcsClient second(2, Token::EMPTY);
    settle();
    // In the first pass restartModem() stops a modem that is not running and so is a plain start;
    // the second pass is a real restart.
    for (int life = 0; life < 2; ++life) {
        restartModem();
        // The main client and one client for each of the two slots.
        EXPECT_EQ(imss.clientCount(), 3);
        expectWorking(client, 10);
        // The set is the first request of the pair that expectWorking() makes, and slot 1 must
        // arrive as subscription 0.
        EXPECT_EQ(imss.requests.takeAll().at(0).subscription, 0);
        expectWorking(second, 20);
        EXPECT_EQ(imss.requests.takeAll().at(0).subscription, 1);
        // Slot 2 has just been set to 20, so reading 10 here shows that the slots do not share a
        // value.
        EXPECT_EQ(get(client, kPresence).value().data, publishTimer(10));
        EXPECT_EQ(upload(second, {7}), Status::OK);
    }
}

// The callbacks form a chain: the announcement asks for a reading, the reading registers and sets,
// and the change that the set causes starts an upload. A lock held by the caller across one of
// these callbacks could stall it.
TEST_F(RcsLifecycleTest, AClientMayCallStraightBackInFromEveryCallback) {
    // No group has the id 9, but its reading still comes and carries the chain on.
    client.reconfigRequests().react([&](auto) { client.get(SettingsId{9}); });
    client.readings().react([&](const Reading&) {
        client.watch(kPresence);
        client.set(publishTimer(5));
    });
    client.changes().react([&](const SettingsData&) { client.upload({false, {1}}); });

    imss.start();

    EXPECT_EQ(client.changes().next(), publishTimer(5));
    // One result belongs to the set and the other to the upload.
    EXPECT_EQ(client.results().next(), Status::OK);
    EXPECT_EQ(client.results().next(), Status::OK);
    settle();
}

// Each refusal leads to another get from within the callback, so there is work waiting without
// end. The news that the modem is up must still get its turn.
TEST_F(RcsLifecycleTest, AClientThatRetriesEachRefusalAtOnceDoesNotKeepTheModemOut) {
    client.readings().react([&](const Reading& reading) {
        if (reading.status == Status::FAIL) {
            client.get(kPresence);
        }
    });
    client.get(kPresence);
    EXPECT_EQ(client.readings().next(), kFailedReading);

    imss.start();

    EXPECT_TRUE(client.reconfigRequests().next());
    // The get that follows the modem's start is the first to be sent instead of refused.
    EXPECT_TRUE(imss.nextRequest(106));
    // The refusals heard so far are still in the inbox, which is why the wait below looks for the
    // first good reading and not just the next one.
    client.readings().react(nullptr);
    EXPECT_TRUE(client.readings().nextWhere(
        [](const Reading& reading) { return reading.status == Status::OK; }));
}

TEST_F(RcsLifecycleTest, AClientOfAnInvalidSlotIsServedButItsRequestsFail) {
    startModem();
    // One below the valid slots, one above them, and a value that turns negative if it is taken as
    // a signed 32-bit number.
    for (const uint32_t slot : {0U, 3U, 0x80000000U}) {
        RcsClient stray(slot);
        ASSERT_TRUE(stray.isConnected());
        expectFailing(stray);
    }
    // The requests must be refused before the modem is asked, not by the modem.
    EXPECT_TRUE(imss.requests.empty());
}

TEST_F(RcsLifecycleTest, AChangeRegistrationWithoutAClientOnlyLogsItsEntry) {
    startModem();
    const LogRecorder log;
    // One of a slot that has no client, and one whose client a restart discards while it waits
    // behind a request that the modem holds.
    const auto held = std::make_shared<sim::Inbox<bool>>();
    std::promise<void> restarted;
    // The reaction stays with the fixture's modem after this body has returned, so it holds the
    // inbox and the future by value. Once the promise is kept, later requests pass without
    // waiting.
    imss.requests.react(
        [held, go = restarted.get_future().share()](const sim::ModemRequest& request) {
            if (request.messageId == 105) {
                held->put(true);
                go.wait();
            }
        });
    const RcsClient stray(3);
    // This is the request that the modem holds; the registrations made next have to wait behind
    // it.
    client.set(publishTimer(1));
    stray.watch(kPresence);
    client.watch(kPresence);
    ASSERT_TRUE(held->next());
    // Lets the loop take in both registrations while the worker is still held, so that the restart
    // finds them waiting.
    settle();
    restartModem();
    restarted.set_value();

    // Served after the two registrations, so its answer shows that they have been dealt with and
    // the log can be judged.
    EXPECT_TRUE(get(client, kPresence));
    // Both registrations log their entry, and the check after this shows that neither got any
    // further.
    EXPECT_EQ(log.count("VekUmoSettings: registerForSettingsUpdate enter "), 2);
    EXPECT_FALSE(log.contains("UpdateSettingOnThread"));
}

// A bind that times out leaves the slot without a client. A bind that is answered with a failing
// result counts as done, and requests then go out on it.
TEST_F(RcsLifecycleTest, ABindThatCouldNotBeSentIsTriedAgainAndOnlyTheSendDecides) {
    imss.fail(152, ModemFault::TIME_OUT);
    startModem();
    expectFailing(client);
    // Only the main client is left; the one meant for the slot was given up.
    EXPECT_EQ(imss.clientCount(), 1);

    imss.fail(152, ModemFault::FAILING_RESULT);
    // Another client asking for the slot is what sets off the new try.
    const RcsClient later(1);
    EXPECT_EQ(imss.nextRequest(152).value().bytes, sim::Bytes(4));
    client.get(kPresence);
    // That the get reaches the modem at all shows that the failing result did not cost the slot
    // its client.
    EXPECT_TRUE(imss.nextRequest(106));
}

TEST_F(RcsLifecycleTest, ABurstRunsInOrderOnOneWorker) {
    startModem();
    const long threads = threadCount();
    // publishTimerRecord() takes a uint8_t, so the values, which end at 199 here, must not go
    // beyond 255.
    constexpr int kWrites = 200;
    std::promise<void> allQueued;
    // The first write is held at the modem until the rest are queued behind it.
    imss.requests.react([go = allQueued.get_future().share()](const auto&) { go.wait(); });
    for (int i = 0; i < kWrites; ++i) {
        client.set(publishTimer(i));
    }
    settle();
    // All the writes are waiting by now, and one more thread than before must be enough for them.
    EXPECT_EQ(threadCount(), threads + 1);
    allQueued.set_value();

    for (int i = 0; i < kWrites; ++i) {
        ASSERT_EQ(imss.requests.next().value().bytes, publishTimerRecord(i));
        ASSERT_TRUE(client.results().next());
    }
}

TEST_F(RcsLifecycleTest, OnceIdleNoWorkerWakeLockTimerOrDeathLinkIsLeft) {
    startModem();
    const long threads = threadCount();
    expectWorking(client, 1);
    EXPECT_EQ(upload(client, {1}), Status::OK);

    // The worker ends by itself some time after its last request, so this has to be waited for.
    EXPECT_TRUE(sim::waitUntil([&] { return threadCount() == threads; }));
    settle();
    EXPECT_THAT(standin::heldWakeLocks(), testing::IsEmpty());
    EXPECT_EQ(client.watchedCallbacks(), 0);
    const auto nextTimer = [&] { return rcs.loop.getTimer().timeUntilNextEvent(); };
    // The timer is read on the loop's own thread, which is the one that works with it.
    EXPECT_TRUE(sim::waitUntil([&] { return rcs.visitor.visit(nextTimer) == VekTimer::kNever; }));
}

TEST_F(RcsLifecycleTest, WhatIsPendingAtARestartFailsOnceAndNeverReachesTheNewModem) {
    startModem();
    // With no verdict to come, the first upload stays pending after the modem has accepted it.
    imss.setVerdict(std::nullopt);
    client.upload({false, {1}});
    ASSERT_TRUE(imss.nextRequest(156));

    // The worker is held in the middle of an upload until the new modem has been asked for one.
    std::promise<void> restarted;
    imss.requests.react([go = restarted.get_future().share()](const sim::ModemRequest& request) {
        if (request.messageId == 156) {
            go.wait();
        }
    });
    client.upload({false, sim::Bytes(4001, 2)});
    client.set(publishTimer(1));
    client.upload({false, {3}});
    client.get(kPresence);
    settle();
    // Five requests are pending by now, but they share two callbacks, one for results and one for
    // readings.
    EXPECT_EQ(client.watchedCallbacks(), 2) << "one link for each callback";

    // From here on uploads are accepted, so the later client can succeed on the new modem while
    // the old requests fail.
    imss.setVerdict(0);
    restartModem();
    RcsClient later(1);
    later.upload({false, {4}});
    settle();
    restarted.set_value();

    EXPECT_EQ(later.results().next(), Status::OK);
    // Empty data shows that the waiting set of 1 never got to the new modem.
    EXPECT_EQ(get(later, kPresence).value().data, SettingsData{kPresence});
    EXPECT_EQ(imss.document(0).value().bytes, sim::Bytes{4});
    // Three uploads and one set give four results. Taking all that is there, instead of the next
    // four, also catches a request that is answered twice.
    EXPECT_EQ(client.results().takeAll(), std::vector(4, Status::FAIL));
    EXPECT_THAT(client.readings().takeAll(), ElementsAre(kFailedReading));
}

// The modem itself keeps running here and only modemDown() is called, so a set that was sent by
// mistake would arrive and be noticed.
TEST_F(RcsLifecycleTest, AWaitingRequestIsNotSentEvenWhenItsClientOutlivedTheRestart) {
    startModem();
    // The news of a restart may come just after a subscription was bound on the new modem.
    client.readings().react(
        [&](const Reading&) { rcs.visitor.visit([&] { rcs.settings.modemDown(); }); });
    // The loop is busy with this visit until both calls are made. modemDown() needs a visit too,
    // so it comes after the set has been asked for.
    rcs.visitor.visit([&] {
        client.get(kPresence);
        client.set(publishTimer(1));
    });

    EXPECT_EQ(client.results().next(), Status::FAIL);
    EXPECT_FALSE(imss.nextRequest(105, {}));
}

TEST_F(RcsLifecycleTest, ARestartAtAnyStepOfComingUpIsHandledLikeAnyOther) {
    const auto restartAt = [&](uint32_t messageId) {
        imss.requests.react([this, messageId](const sim::ModemRequest& request) {
            if (request.messageId == messageId) {
                // Cleared before the restart, because the new start sends the same message and
                // would set off a restart again and again.
                imss.requests.react(nullptr);
                modem.restart();
            }
        });
    };
    // The three moments are the opening of a client, message 30, and the bind with message 152.
    const std::function<void()> mishaps[] = {
        [&] { imss.duringNextClientInit([&] { modem.restart(); }); },
        [&] { restartAt(30); },
        [&] { restartAt(152); },
    };
    for (const std::function<void()>& arrange : mishaps) {
        imss.stop();
        settle();
        // Drops what earlier rounds left, so that the two announcements awaited below belong to
        // this one.
        client.reconfigRequests().takeAll();
        arrange();
        imss.start();
        // The first try is announced too, although it came to nothing.
        ASSERT_TRUE(client.reconfigRequests().next());
        ASSERT_TRUE(client.reconfigRequests().next());
        expectWorking(client, 1);
        // The main client and the one of slot 1. A third handle would be a leftover of the try
        // that was cut short.
        EXPECT_EQ(standin::openUmoHandleCount(), 2);
    }
}

TEST_F(RcsLifecycleTest, AServiceThatGoesAwayBeforeTheMainClientIsOpenIsSeenToBeDown) {
    imss.duringNextClientInit([&] { imss.stop(); });
    imss.start();
    // The try is announced before it is found to have come to nothing.
    ASSERT_TRUE(client.reconfigRequests().next());
    settle();

    // The empty answer shows that the daemon takes the modem to be down and does not leave the
    // registration waiting.
    client.watch(kPresence);
    EXPECT_EQ(client.changes().next(), SettingsData{});
    startModem();
    expectWorking(client, 1);
}

TEST_F(RcsLifecycleTest, AServiceThatRefusedTheMainClientIsTriedAgainWhenItComesBack) {
    imss.refuseClients();
    startModem();
    expectFailing(client);
    imss.heal();
    // The service gives no sign that it has healed, so it takes a new client to set off another
    // try. The older client of the slot profits from it as well.
    const RcsClient later(1);
    expectWorking(client, 1);

    restartModem();

    expectWorking(client, 2);
    EXPECT_EQ(upload(client, {1}), Status::OK);
}

TEST_F(RcsLifecycleTest, TheFirstListenerOfAGroupKeepsItUntilItLeavesOrTheModemGoesDown) {
    startModem();
    RcsClient rival(1);
    watch(client, kPresence);
    // The modem gets this registration as well, although the rival does not become the listener.
    watch(rival, kPresence);
    expectListening(client);

    // Only the holder can give it up: neither a client that never held it nor the daemon's own
    // modules can take it away.
    rival.unwatch(kPresence);
    rcs.manager.deregisterForRcsSettingsChange(1, kPresence, 0);
    settle();
    expectListening(client);

    client.unwatch(kPresence);
    // The rival has to register anew, as its first registration was passed over while the group
    // was taken.
    watch(rival, kPresence);
    expectListening(rival);

    // The rival still holds the group at this point and does not give it up. The restart alone
    // must free it for the other client.
    restartModem();
    watch(client, kPresence);
    expectListening(client);
    EXPECT_TRUE(rival.changes().empty());
    EXPECT_EQ(rival.watchedCallbacks(), 0);
}

// The rival holds one group and has failed to get the other. Its death may take away only what it
// holds.
TEST_F(RcsLifecycleTest, OnlyItsOwnDeathRemovesAListener) {
    startModem();
    // Kept in an optional so that the test can end this client before the fixture goes.
    std::optional<RcsClient> first(std::in_place, 1, Token::EMPTY);
    watch(*first, kPresence);
    RcsClient rival(1);
    watch(rival, kServices);
    watch(rival, kPresence);
    rival.die();
    settle();
    expectListening(*first);

    first.reset();
    watch(client, kPresence);
    expectListening(client);
}

TEST_F(RcsLifecycleTest, TheRequestsOfADeadClientAreStillHandledButNoneOfItsSlotsIsKeptUp) {
    // With one listener, it asks for both slots, and again once the modem has come back.
    startModem();
    // The objects are kept, so that the daemon cannot drop the link just because one of them was
    // released.
    std::vector objects{client.obtainAnother(2)};
    restartModem();
    objects.push_back(client.obtainAnother(1));
    objects.push_back(client.obtainAnother(2));
    settle();
    EXPECT_EQ(client.listenerDeathLinks(), 1U) << "one link however many objects it asks for";
    EXPECT_TRUE(imss.isBound(0) && imss.isBound(1));

    // Asking and dying within one visit makes the news of the death arrive while the set has yet
    // to be handled.
    rcs.visitor.visit([&] {
        client.set(publishTimer(7));
        client.die();
        standin::transact([] {});
    });
    EXPECT_EQ(imss.nextRequest(105).value().bytes, publishTimerRecord(7));

    // A client of no slot, so that only the dead one could keep a slot up.
    const RcsClient onlooker(3);
    const LogRecorder log;
    // startModem() cannot be used here, because it waits for an announcement to the client that
    // has just died.
    imss.stop();
    imss.start();
    ASSERT_TRUE(onlooker.reconfigRequests().next());
    settle();
    EXPECT_FALSE(imss.isBound(0));
    EXPECT_FALSE(imss.isBound(1));
    // The one call is for the onlooker; a second would be for the dead client.
    EXPECT_EQ(log.count("Call onReconfigNeeded"), 1);
}

TEST_F(RcsLifecycleTest, RequestsWithoutACallbackAreHandledAndTakeNobodysPlace) {
    startModem();
    // A listener of the daemon's own modules, which name no callback either.
    const auto heard = std::make_shared<sim::Inbox<int>>();
    rcs.manager.registerForRcsSettingsChange([heard](int id, void*) { heard->put(id); }, 1,
                                             kServices, {});
    ASSERT_TRUE(imss.nextRequest(42));
    // These go straight to the service, because the client's own methods pass a callback along.
    RcsClient::call([&] {
        client.service()->setConfig({false, {1}}, nullptr);
        client.service()->setSettingsValue(publishTimer(3), nullptr);
        client.service()->getSettingsValue(kPresence, nullptr);
        // If this took the group for nobody, the client that registers next would never hear of a
        // change.
        client.service()->registerForSettingsChange(kPresence, nullptr);
    });
    client.watch(kPresence);

    EXPECT_EQ(get(client, kPresence).value().data, publishTimer(3));
    expectListening(client);
    imss.change(0, IMSS_SET_SERVICE_ENABLE_CONFIG, sim::message(80, {{0, {1, 1}}}));
    // The daemon's own listener names no callback either and must not have been removed or
    // replaced along with the nameless requests.
    EXPECT_EQ(heard->next(), toInt(kServices));
}

TEST_F(RcsLifecycleTest, ARefusedRequestWithoutACallbackOnlyLogsThatThereIsNobodyToAnswer) {
    const LogRecorder log;
    RcsClient::call([&] {
        client.service()->setConfig({false, {1}}, nullptr);
        client.service()->setSettingsValue(publishTimer(3), nullptr);
        client.service()->getSettingsValue(kPresence, nullptr);
        client.service()->registerForSettingsChange(kPresence, nullptr);
    });
    settle();
    // The upload and the set report through the same kind of callback, so this line comes twice.
    EXPECT_EQ(log.count("mListener is null"), 2);
    EXPECT_EQ(log.count("mGetRcsSettingsListener is null"), 1);
    EXPECT_EQ(log.count("mGetUpdatedSettingsListener is null"), 1);
}

TEST_F(RcsLifecycleTest, InProcessRequestsWithoutACallbackAnswerNobodyAndTakeNobodysPlace) {
    // Run once without a modem and once with it, so that both the refusal and the real answer meet
    // an empty callback.
    const auto requestAll = [&] {
        rcs.manager.setRcsConfig({}, 1, {false, {1}});
        rcs.manager.setRcsSettings({}, 1, publishTimer(4));
        rcs.manager.getRcsSettings({}, 1, kPresence);
        rcs.manager.registerForRcsSettingsChange({}, 1, kPresence, {});
    };
    requestAll();
    startModem();
    requestAll();
    client.watch(kPresence);

    EXPECT_EQ(get(client, kPresence).value().data, publishTimer(4));
    expectListening(client);
}

// Each round makes 25 clients of either kind of token, so 200 rounds make 10000, not counting the
// 500 of the warm-up.
TEST_F(RcsLifecycleTest, TenThousandDeadClientsLeaveNoHeapBehind) {
    startModem();
    const auto liveAndDie = [](Token token) {
        // It dies as soon as it has asked, mostly with its requests still waiting.
        const RcsClient mayfly(1, token);
        mayfly.watch(kServices);
        mayfly.set(publishTimer(1));
        mayfly.get(kPresence);
    };
    const long growth = heapGrowth(200, [&] {
        // Fifty to a call, because it is the hand-offs between threads that take the time.
        RcsClient::call([&] {
            for (int i = 0; i < 25; ++i) {
                liveAndDie(Token::GIVEN);
                liveAndDie(Token::EMPTY);
            }
        });
        // Queued behind the requests of the round, so its answer keeps the rounds from piling up.
        ASSERT_EQ(get(client, kPresence), (Reading{Status::OK, publishTimer(1)}));
    });
    EXPECT_LT(growth, kHeapSlack);
}

TEST_F(RcsLifecycleTest, AThousandRestartsLeaveNoHeapOrHandleBehind) {
    startModem();
    // Without a verdict each restart finds an upload pending and has to clean up after it.
    imss.setVerdict(std::nullopt);
    const long descriptors = openDescriptorCount();
    const long growth = heapGrowth(1000, [&] {
        client.watch(kPresence);
        client.upload({false, {1}});
        ASSERT_TRUE(imss.nextRequest(156));
        restartModem();
        ASSERT_EQ(client.results().next(), Status::FAIL);
    });
    EXPECT_LT(growth, kHeapSlack);
    EXPECT_EQ(standin::openUmoHandleCount(), 2);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(RcsDaemonTest, AStalledModemBlocksNeitherTheHidlThreadNorTheMainLoop) {
    standin::setVendorEnhancedInfo(0);
    sim::Modem modem(sim::Modem::Power::OFF);
    RunningDaemon daemon;
    RcsClient client(1);
    ASSERT_TRUE(client.isConnected());

    // Holds whichever thread sends, the second loop first and then the worker, for as long as it
    // takes the others to make a round.
    sim::Inbox<bool> held;
    sim::Inbox<bool> mayGoOn;
    // Three sends are held: the bind and the two sets. They match the two releases in the loop and
    // the one after it.
    modem.imss.requests.react([&](const sim::ModemRequest& request) {
        if (request.messageId == 152 || request.messageId == 105) {
            held.put(true);
            EXPECT_TRUE(mayGoOn.next());
        }
    });
    modem.imss.start();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(held.next());
        client.set({hal::rcs1_1::SettingsId::PRESENCE_CONFIG, {{110, true}}});
        // Returns only if the other threads can still get through their work while the sender is
        // held.
        daemon.settle();
        mayGoOn.put(true);
    }
    mayGoOn.put(true);
    EXPECT_EQ(client.results().next(), RequestStatus::OK);
    EXPECT_EQ(client.results().next(), RequestStatus::OK);
}

// The test steps the loop itself and can therefore destroy the manager and the settings, which the
// fixture never does. The manager goes first, being declared last.
TEST(RcsShutdownTest, TheManagerAndTheSettingsClientWithdrawWhatTheyRegistered) {
    sim::Modem modem;
    SteppedLoop loop;
    ASSERT_TRUE(sp<hal::factory::V2_1::Factory>::make()->start());
    // Declared outside the block because it has to outlive the manager and hear its last answer.
    std::optional<RcsClient> client;
    {
        VekUmoSettings settings(loop.com, loop.timer);
        RcsConfigManager manager(loop.com, loop.timer, settings);
        client.emplace(1);
        ASSERT_TRUE(loop.stepUntil([&] { return !client->reconfigRequests().empty(); }));
        // Keeps the get under way, so that the block ends in the middle of it.
        modem.imss.fail(106, ModemFault::NO_ANSWER);
        client->get(hal::rcs1_1::SettingsId::PRESENCE_CONFIG);
        ASSERT_TRUE(loop.stepUntil([&] { return modem.imss.nextRequest(106, {}).has_value(); }));
    }
    EXPECT_EQ(client->readings().size(), 1) << "the request under way is seen to its end";
    EXPECT_EQ(standin::openUmoHandleCount(), 0);
    client.reset();
    // A new client finds no service to connect to, so the manager has withdrawn it.
    EXPECT_FALSE(RcsClient(1).isConnected());
}

}  // namespace
