#include "sim/modem/Modem.h"

namespace sim {

Modem::Modem(Power power) {
    if (power == Power::ON) {
        start();
    }
}

Modem::~Modem() {
    stop();
    for (const ModemService* service : services()) {
        service->awaitIdle();
    }
}

void Modem::start() {
    for (ModemService* service : services()) {
        service->start();
    }
}

void Modem::stop() {
    ModemService::stopTogether(services());
}

void Modem::restart() {
    stop();
    start();
}

void Modem::heal() {
    for (ModemService* service : services()) {
        service->heal();
    }
}

void Modem::forgetRequests() {
    for (ModemService* service : services()) {
        service->requests.takeAll();
    }
}

}  // namespace sim
