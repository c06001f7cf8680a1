// How the main object routes the framework's commands to the resource manager.
#include <gtest/gtest.h>

#include "sim/framework/Framework.h"
#include "support/LogRecorder.h"
#include "support/RunningDaemon.h"

using sim::Framework;

namespace {

TEST(CommandRoutingTest, OnlyTheFrameworksCommandsArePassedOnAndInitWithoutItsPayload) {
    using Routed = std::map<int, const void*>;
    // Captures nothing, so the map reaches it through the user pointer. emplace keeps the first
    // payload seen for an id.
    const EventDispatcher<CommandId>::Callback keep = [](CommandId cmd, const void* payload,
                                                         void* routed) {
        static_cast<Routed*>(routed)->emplace(cmd, payload);
    };
    // Large enough to pass for the payload of any command.
    alignas(_WlanInfo) const char data[sizeof(_WlanInfo)] = {};
    constexpr int kLastTried = 30;

    LogRecorder log;
    Routed routed;
    Vek vek;
    for (int id = 0; id <= kLastTried; ++id) {
        const VekSvcEventInfo_s info = {static_cast<CommandId>(id), data, sizeof data};
        // Registered for every id from 0 to 30, so an id missing from the map was held back by the
        // handler and not by a missing registration.
        vek.getCommandDispatcher().regEventCallback(info.cmd, keep, &routed);
        Vek::svcEventHandler(VEK_SVC_COMMAND_EVENT, &info, &vek);
    }

    // Id 1 must arrive with a null payload although data was passed in; the ten ids below must
    // arrive with data itself.
    Routed expected = {{1, nullptr}};
    for (const int id : {2, 3, 5, 6, 7, 8, 12, 22, 23, 24}) {
        expected[id] = data;
    }
    EXPECT_EQ(routed, expected);
    // 31 ids are tried and 11 are expected in the map, which leaves 20 lines.
    EXPECT_EQ(log.count("Unknown command ID"), kLastTried + 1 - expected.size());

    routed.clear();
    const VekSvcEventInfo_s init = {.cmd = REQUEST_INIT};
    Vek::svcEventHandler(VEK_SVC_COMMAND_EVENT, &init, nullptr);
    Vek::svcEventHandler(VEK_SVC_COMMAND_EVENT, nullptr, &vek);
    Vek::svcEventHandler(VekSvcEventType{2}, &init, &vek);
    // The callbacks are still registered, so an empty map shows that none of the three calls
    // dispatched anything.
    EXPECT_EQ(routed, Routed());
    for (const char* line : {"NULL cbData", "vekPtr or eventInfo is null", "Unhandled event 2"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST(CommandRoutingTest, ReportsMadeWhileTheMainLoopIsBusyAreStoredOnceItIsFree) {
    RunningDaemon daemon;
    Framework framework;
    auto wlan = Framework::connectedWlan();
    const auto storedRssi = [&] { return daemon.vek().getSrm().getWlanInfo().rssi; };

    daemon.onMainThread([&] {
        wlan.rssi = -41;
        framework.reportWlan(wlan);
        wlan.rssi = -42;
        framework.reportWlan(wlan);
        wlan.rssi = -43;
        // Only this report also changes the band, and the value expected at the end is still that
        // of the second.
        wlan.freqBand = hal::server::FreqBand{3};
        framework.reportWlan(wlan);

        daemon.vek().getLogBuf().addLog("busy");
        EXPECT_EQ(framework.dump().back(), "busy");
        EXPECT_EQ(storedRssi(), kNoValue);
    });
    daemon.settle();
    EXPECT_EQ(daemon.onMainThread(storedRssi), -42);
}

}  // namespace
