#pragma once

#include "modem/VekUmoSvc.h"

/// The client of the modem's device management service. It asks its one question when the service
/// first comes up, and does not come back after a modem restart. Main thread only.
class VekUmoDms : public VekUmoSvc {
public:
    explicit VekUmoDms(VekCom& com);
    ~VekUmoDms() override;

    void svcUp() override;
    void modemDown() override;

    bool isLPLSupported() const { return mLPLSupported; }

private:
    void checkIfModemLPLSupported();

    bool mLPLSupported = false;
};
