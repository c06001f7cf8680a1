#pragma once

#include "sim/modem/CapabilityServices.h"
#include "sim/modem/DsdService.h"
#include "sim/modem/ImsaService.h"
#include "sim/modem/ImssService.h"
#include "sim/modem/VoiceService.h"
#include "sim/modem/WdsService.h"

namespace sim {

/// The whole modem. One at a time; any thread.
class Modem {
public:
    enum class Power { ON, OFF };

    /// With the power off, services can be started one by one, in any order.
    explicit Modem(Power power = Power::ON);
    ~Modem();

    /// Brings up every service that is down.
    void start();
    /// Takes all services down in the same instant, as a crash does.
    void stop();
    void restart();

    void heal();
    /// Empties the services' records of requests, which a long run must do now and then.
    void forgetRequests();

    std::vector<ModemService*> services() { return {&dsd, &dpm, &dms, &wds, &imsa, &imss, &voice}; }

    DsdService dsd;
    DpmService dpm;
    DmsService dms;
    WdsService wds;
    ImsaService imsa;
    ImssService imss;
    VoiceService voice;
};

}  // namespace sim
