#include "clients/VekServerImpl.h"

#include "clients/VekServer.h"
#include "runtime/LocalLogBuffer.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

}  // namespace

VekServerImpl::VekServerImpl(VekCom& com, LocalLogBuffer& log)
    : Creatable("createVekIService"),
      mLog(&log),
      mCommands(com, handleSvcEvents, this,
                {.logModule = kLogModule, .events = EPOLLIN | EPOLLHUP}) {}

android::sp<hal::IBase> VekServerImpl::createInstance(const hal::factory::Params& /*params*/) {
    const auto server = android::sp<VekServer>::make(*this);
    VEK_LOGD("New Vek Server %p, sp count = %d", static_cast<void*>(server.get()),
             server->getStrongCount());
    return server;
}

void VekServerImpl::enqueueVekSvcEvent(CommandId cmd, const VekSvcEventData_u& data) {
    VEK_LOGV("enqueueVekSvcEvent: cmd = %d", cmd);
    mCommands.post({cmd, data});
}

void VekServerImpl::handleSvcEvents(int fd, void* self) {
    LoopSignal::acknowledge(fd, kLogModule);
    auto* core = static_cast<VekServerImpl*>(self);
    if (core == nullptr) {
        VEK_LOGE("Vek NULL in handleSvcEvents");
        return;
    }
    while (const std::optional<Command> command = core->mCommands.take()) {
        const VekSvcEventInfo_s eventInfo = command->describe();
        core->dispatchEvent(VEK_SVC_COMMAND_EVENT, &eventInfo);
    }
}

std::vector<std::string> VekServerImpl::getLogs() const {
    const std::lock_guard lock(mLogMutex);
    return mLog != nullptr ? mLog->getLogs() : std::vector<std::string>();
}

void VekServerImpl::forgetLogBuf() {
    const std::lock_guard lock(mLogMutex);
    mLog = nullptr;
}

VekSvcEventInfo_s VekServerImpl::Command::describe() const {
    if (std::holds_alternative<std::monostate>(data)) {
        return {.cmd = cmd};
    }
    return std::visit(
        [this](const auto& record) {
            return VekSvcEventInfo_s{.cmd = cmd, .data = &record, .size = sizeof record};
        },
        data);
}
