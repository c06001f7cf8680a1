// The two services that are only asked what the modem can do. It can do both things; answerWith()
// makes it say otherwise.
#pragma once

#include "sim/modem/ModemService.h"

namespace sim {

/// The data port mapper, which supports reverse-IP synchronisation.
class DpmService : public ModemService {
public:
    DpmService();

private:
    Bytes answer(const ModemRequest& request) override;
};

/// Device management, which supports L+L.
class DmsService : public ModemService {
public:
    DmsService();

private:
    Bytes answer(const ModemRequest& request) override;
};

}  // namespace sim
