#pragma once

#include "modem/VekUmoSvc.h"

/// The client of the modem's data port mapper. It asks its one question when the service first
/// comes up, and does not come back after a modem restart. Main thread only.
class VekUmoDpm : public VekUmoSvc {
public:
    explicit VekUmoDpm(VekCom& com);
    ~VekUmoDpm() override;

    void svcUp() override;
    void modemDown() override;

    bool isRevIPSyncSupported() const { return mRevIPSyncSupported; }

private:
    void checkIfRevIPSyncSupported();

    bool mRevIPSyncSupported = false;
};
