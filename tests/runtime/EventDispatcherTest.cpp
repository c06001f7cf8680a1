#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/EventDispatcher.h"

namespace {

enum Event { BEFORE, RAISED, AFTER };

/// Subscribers are named by letters. Each adds its letter to the trace and then plays its part.
class EventDispatcherTest : public testing::Test {
protected:
    template <char Name>
    static void subscriber(Event, const void*, void* cbData) {
        auto& test = *static_cast<EventDispatcherTest*>(cbData);
        test.trace += Name;
        if (const auto action = test.actions.extract(Name)) {
            action.mapped()();
        }
    }

    template <char... Names>
    void add(Event event = RAISED) {
        (dispatcher.regEventCallback(event, subscriber<Names>, this), ...);
    }

    template <char Name>
    void remove() {
        dispatcher.deregEventCallback(RAISED, subscriber<Name>);
    }

    std::string raise() {
        trace.clear();
        dispatcher.dispatchEvent(RAISED, nullptr);
        return trace;
    }

    EventDispatcher<Event> dispatcher;
    std::map<char, std::function<void()>> actions;
    std::string trace;
};

TEST_F(EventDispatcherTest, CallsTheSubscribersOfTheEventInOrderOfRegistration) {
    add<'x'>(BEFORE);
    add<'y'>(AFTER);
    EXPECT_EQ(raise(), "");

    add<'b', 'a', 'b'>();
    EXPECT_EQ(raise(), "bab");

    remove<'b'>();
    EXPECT_EQ(raise(), "a");
}

TEST_F(EventDispatcherTest, RemovingAnEarlierEntrySkipsNobody) {
    add<'a', 'b', 'c'>();
    actions['b'] = [&] { remove<'a'>(); };
    EXPECT_EQ(raise(), "abc");
    EXPECT_EQ(raise(), "bc");
}

TEST_F(EventDispatcherTest, SeesOneEntryAddedAndAnotherRemovedByTheSameCallback) {
    add<'a', 'b', 'c'>();
    add<'y'>(AFTER);
    actions['a'] = [&] {
        remove<'b'>();
        add<'d'>();
    };
    EXPECT_EQ(raise(), "acd");
}

TEST_F(EventDispatcherTest, NeverRunsOnIntoAnEntryAddedForAnotherEvent) {
    add<'a', 'b', 'c'>();
    actions['a'] = [&] {
        remove<'b'>();
        add<'y'>(AFTER);
    };
    EXPECT_EQ(raise(), "ac");
}

TEST_F(EventDispatcherTest, ASubscriberMayLeaveAndRaiseAnotherEventDuringItsCall) {
    add<'a', 'b'>();
    add<'y'>(AFTER);
    actions['a'] = [&] {
        remove<'a'>();
        dispatcher.dispatchEvent(AFTER, nullptr);
    };
    EXPECT_EQ(raise(), "ayb");
    EXPECT_EQ(raise(), "b");
}

TEST_F(EventDispatcherTest, WithdrawsOnlyTheEntriesThatCarryTheGivenData) {
    // Two subscribers through one callback, told apart by their data.
    int first = 0;
    int second = 0;
    const EventDispatcher<Event>::Callback count = [](Event, const void*, void* cbData) {
        ++*static_cast<int*>(cbData);
    };
    for (int* counter : {&first, &second, &first}) {
        dispatcher.regEventCallback(RAISED, count, counter);
    }
    add<'a'>();
    actions['a'] = [&] { dispatcher.deregEventCallback(RAISED, subscriber<'a'>, this); };
    dispatcher.deregEventCallback(RAISED, count, &first);
    dispatcher.deregEventCallback(RAISED, count, this);
    EXPECT_EQ(raise(), "a");
    EXPECT_EQ(raise(), "");
    EXPECT_EQ(std::pair(first, second), std::pair(0, 2));
}

}  // namespace
