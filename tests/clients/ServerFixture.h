#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "clients/VekServerImpl.h"
#include "factory/Factory.h"
#include "runtime/LocalLogBuffer.h"
#include "sim/framework/Framework.h"
#include "support/LogRecorder.h"
#include "support/Stepping.h"

/// The internal server interface behind the factory, with the test as its main loop.
class ServerFixture : public testing::Test {
protected:
    struct Command {
        CommandId cmd;
        std::vector<char> payload;
    };

    ServerFixture() {
        core.regEventCallback(VEK_SVC_COMMAND_EVENT, keepCommand, this);
        android::sp<hal::factory::V2_1::Factory>::make()->start();
    }

    /// Runs the loop and takes the ids of all the commands that it has raised.
    std::vector<int> takeCommands() {
        loop.step();
        std::vector<int> ids;
        for (const Command& command : std::exchange(commands, {})) {
            ids.push_back(command.cmd);
        }
        return ids;
    }

    /// Runs the loop and takes the oldest command, which must be `cmd` with a `Record`.
    template <typename Record>
    Record take(int cmd) {
        loop.step();
        Record record;
        if (commands.empty() || commands.front().payload.size() != sizeof record) {
            ADD_FAILURE() << "no record for command " << cmd;
            return record;
        }
        EXPECT_EQ(commands.front().cmd, cmd);
        memcpy(&record, commands.front().payload.data(), sizeof record);
        commands.pop_front();
        return record;
    }

    LogRecorder log;
    SteppedLoop loop;
    LocalLogBuffer logBuffer{"VEK", 100};
    VekServerImpl core{loop.com, logBuffer};
    std::deque<Command> commands;
    /// Runs in the middle of each dispatch.
    std::function<void()> duringDispatch = [] {};

private:
    static void keepCommand(VekSvcEventType, const void* payload, void* cbData) {
        auto& test = *static_cast<ServerFixture*>(cbData);
        const auto& info = *static_cast<const VekSvcEventInfo_s*>(payload);
        const auto* bytes = static_cast<const char*>(info.data);
        EXPECT_EQ(bytes == nullptr, info.size == 0);
        test.duringDispatch();
        test.commands.push_back({info.cmd, {bytes, bytes + info.size}});
    }
};
