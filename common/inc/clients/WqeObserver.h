#pragma once

#include <memory>
#include <string>

#include "clients/CasRecords.h"

class VekCdeCas;

/// Carries the results of one profile's quality agent to the client service. Main thread only.
class WqeObserver {
public:
    WqeObserver(std::string profile, std::string operatorName, _CQEClientOverrides overrides,
                VekCdeCas* cas);
    virtual ~WqeObserver() = default;

    /// The last client may leave when it hears the result, so the calling agent and this observer
    /// may both be gone when the call returns.
    virtual void onResultAvailable(WqeResult& result);

    /// For an observer whose agent lives on: cuts it off from the client service and keeps it
    /// until the process ends.
    static void abandon(std::unique_ptr<WqeObserver> observer);

private:
    const std::string mProfile;
    const std::string mOperatorName;
    const _CQEClientOverrides mOverrides;
    VekCdeCas* mCas;
};
