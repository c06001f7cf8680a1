#pragma once

#include "sim/modem/ModemService.h"
#include "umo/VoiceRecords.h"

namespace sim {

/// The voice service. Its calls are lost when it goes down.
class VoiceService : public ModemService {
public:
    struct ModemCall {
        uint8_t id = 1;
        call_state_enum_v02 state = VOICE_STATE_CONVERSATION;
        call_type_enum_v02 type = VOICE_TYPE_IP_VOICE;
        call_mode_enum_v02 mode = VOICE_MODE_WLAN;
    };

    VoiceService();

    /// Whether a client has asked to hear of calls.
    bool isWatched() const;

    /// Starts or changes a call, and indicates all calls. One that has ended is then forgotten.
    void setCall(const ModemCall& call);
    void endCall(uint8_t id);

private:
    Bytes answer(const ModemRequest& request) override;
    void forget() override;

    /// The calls as an answer or as an indication, as many as it holds.
    template <typename Record>
    Record describeCalls() const;

    std::map<uint8_t, ModemCall> mCalls;
    umo_client_type mWatcher = UMO_NO_HANDLE;
};

}  // namespace sim
