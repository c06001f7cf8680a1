// What the peers below the daemon get up to. Each of these is driven by one thread.
#pragma once

#include <mutex>

#include "system/storm/Dice.h"
#include "system/storm/Storm.h"

namespace storm {

/// The modem's refusals, stalls and crashes.
class ModemFaults {
public:
    ModemFaults(Storm& storm, uint64_t seed)
        : mStorm(storm), mModem(storm.device.modem), mDice(seed) {}

    /// One spell of trouble and a quiet while after it. The modem is left up and healthy.
    void strike();

private:
    sim::ModemService& anyService();
    void refuse();
    void stall();
    void spoilResults();
    void crashRepeatedly();
    void startInAnyOrder();
    void crashOneService();
    void crashDuringClientInit();
    void restart();
    /// Restarts a healthy modem, to which every client must come back.
    void recover();

    Storm& mStorm;
    sim::Modem& mModem;
    Dice mDice;
    /// Keeps two restarts apart: crashDuringClientInit has a thread of the daemon make one.
    std::mutex mPowerMutex;
};

/// What the modem wants and reports, well formed or not.
class ModemTraffic {
public:
    ModemTraffic(Storm& storm, uint64_t seed)
        : mStorm(storm), mModem(storm.device.modem), mDice(seed) {}

    /// Sends some indications, and waits for the main loop to catch up.
    void surge();

private:
    void changeCall();
    void keepAlive();
    void contendForBand();
    void registerIms();
    void sendMalformed();

    Storm& mStorm;
    sim::Modem& mModem;
    Dice mDice;
};

/// The supplicants, hostapd, the driver and the quality agents.
class WlanWeather {
public:
    WlanWeather(Storm& storm, uint64_t seed);

    /// Some ordinary events, or one spell of trouble that is over when this returns.
    void strike();
    /// Gives the daemons their usual time to answer, and ends every link but the framework's.
    void clearUp();

private:
    sim::WlanDaemon& anyDaemon();
    void changeLink();
    void sendEvent();
    void actAsHost();
    void restartDaemon();
    void upsetDaemon();
    void upsetDriver();

    Storm& mStorm;
    sim::Device& mDevice;
    Dice mDice;
};

}  // namespace storm
