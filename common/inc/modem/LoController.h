#pragma once

#include "network/SrmEvent.h"

class VekSrm;
class VekUmo;

/// The low-power controller: it tells the modem when the device starts and stops making active use
/// of a UMTS or HSPA data connection. Main thread only.
class LoController {
public:
    LoController(VekSrm& srm, VekUmo& umo);
    ~LoController();

    LoController(const LoController&) = delete;
    LoController& operator=(const LoController&) = delete;

    /// Tells the modem when the verdict has changed, once, whatever it answers.
    void evaluate();
    bool isConditionMet() const;

    /// `cbData` is the controller.
    static void srmEventHandler(SrmEvent event, const void* payload, void* cbData);

private:
    void handleEvent(SrmEvent event, const void* payload);
    bool isWwanConnectedOnUmts() const;

    VekSrm& mSrm;
    VekUmo& mUmo;
    bool mScreenOn = true;
    bool mUserActive = true;
    bool mActivitySent = false;
};
