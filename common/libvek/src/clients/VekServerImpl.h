#pragma once

#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "clients/VekSvcEvent.h"
#include "factory/Creatable.h"
#include "network/VekCommandRecords.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Mailbox.h"

class LocalLogBuffer;

/// The payload of a command of the framework, or none.
using VekSvcEventData_u =
    std::variant<std::monostate, _WlanInfo, _WwanInfo, _DefaultNetwork, _ratInfo,
                 VekProfileWlanStatus, VekNatKeepAliveResultInfo, _VekWlanFamType,
                 VekWifiApInfoType, VekWifiP2pInfoType, _IMSProfileOverrideSetting>;

/// The core behind every VekServer. It carries the framework's commands from the HIDL thread to
/// the main loop and raises each of them there, once and in the order of arrival.
///
/// Built and destroyed on the main thread. It must outlive every call on the objects it creates.
class VekServerImpl : public hal::factory::Creatable, public EventDispatcher<VekSvcEventType> {
public:
    VekServerImpl(VekCom& com, LocalLogBuffer& log);

    android::sp<hal::IBase> createInstance(const hal::factory::Params& params) override;

    /// Never waits for the main loop. Any thread.
    void enqueueVekSvcEvent(CommandId cmd, const VekSvcEventData_u& data);

    /// The read callback on the main loop; `self` is the VekServerImpl.
    static void handleSvcEvents(int fd, void* self);

    /// The lines of the local log, oldest first. Any thread.
    std::vector<std::string> getLogs() const;

    /// For a log that goes before this core does; from then on there are no lines.
    void forgetLogBuf();

private:
    struct Command {
        VekSvcEventInfo_s describe() const;

        CommandId cmd;
        VekSvcEventData_u data;
    };

    /// Guards the pointer below.
    mutable std::mutex mLogMutex;
    const LocalLogBuffer* mLog;
    Mailbox<Command> mCommands;
};
