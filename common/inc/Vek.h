#pragma once

#include <ctime>
#include <memory>

#include "clients/VekSvcEvent.h"
#include "modem/LoController.h"
#include "modem/VekUmo.h"
#include "network/VekSrm.h"
#include "runtime/EventDispatcher.h"
#include "runtime/LocalLogBuffer.h"
#include "runtime/VekCom.h"
#include "runtime/VekPermissions.h"
#include "runtime/VekTimer.h"
#include "wlan/WifiQosProvider.h"

class VekCde;
class VekCdeCas;
class VekServerImpl;

/// Set by Vek::prepareHalServices; the last two only when there is a decision engine. Main thread.
extern VekServerImpl* vekServerImpl;
extern VekCde* cde;
extern VekCdeCas* cas;

/// The main object: it owns the object graph of the main thread and runs its loop. The host builds
/// exactly one, prepares the HAL services, starts the factory and calls run(), all on that thread.
class Vek : public IVekTimerMonitor {
public:
    Vek();
    ~Vek() override;

    Vek(const Vek&) = delete;
    Vek& operator=(const Vek&) = delete;

    /// Builds the cores of the HIDL services, which live until the process ends, and starts the
    /// second loop. Called once, after the decision engine exists and before the factory starts.
    void prepareHalServices();

    /// Takes over the low-power controller that the host has built.
    void setLoController(std::unique_ptr<LoController> controller) {
        mLoController = std::move(controller);
    }

    [[noreturn]] void run();

    /// Wakes the main loop. Any thread.
    void notifyDelayChange() override;

    /// The callback on the internal server core; `cbData` is the main object.
    static void svcEventHandler(VekSvcEventType event, const void* payload, void* cbData);
    /// Passes a command of the framework on to the command dispatcher.
    static void handleSvcEvent(Vek* vek, const VekSvcEventInfo_s* eventInfo);
    /// The callback on the modem interface, which raises no event; `cbData` is the main object.
    static void umoEventHandler(VekUmoEventType event, const void* payload, void* cbData);
    static void handleDsdUp() {}

    EventDispatcher<CommandId>& getCommandDispatcher() { return mCommands; }
    VekTimer& getTimer() { return mTimer; }
    VekCom& getCom() { return mCom; }
    VekSrm& getSrm() { return mSrm; }
    VekUmo& getUmo() { return mUmo; }
    VekPermissions getPermissions() const { return mPermissions; }
    LocalLogBuffer& getLogBuf() { return mLogBuffer; }
    bool isVendorEnhanced() const { return vendorEnhanced; }

    /// In seconds; 0.0 when the clock cannot be read. Any thread.
    static double getClockTime(int clockId);
    static timespec& doubleToTimespec(double seconds, timespec& time);

private:
    // Each member may use those above it, from its construction to its destruction.
    EventDispatcher<CommandId> mCommands;
    VekTimer mTimer;
    VekCom mCom;
    VekSrm mSrm;
    VekUmo mUmo;
    std::unique_ptr<LoController> mLoController;
    VekPermissions mPermissions;
    WifiQosProvider mQosProvider;
    LocalLogBuffer mLogBuffer;
    const bool vendorEnhanced;
};
