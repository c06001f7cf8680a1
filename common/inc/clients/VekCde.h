#pragma once

#include <memory>

#include "network/SrmEvent.h"

class Vek;
class VekCdeCas;
class VekSrm;
class VekTimer;
class VekWqeInterface;

/// The decision engine: it turns the resource manager's events into work for its client service.
/// The host builds it after the main object and before the HAL services. Main thread only.
class VekCde {
public:
    /// The first one is the instance until it is destroyed; any other built meanwhile refuses
    /// every event. Without `wqe`, which stays the host's, no quality profile can be registered.
    VekCde(Vek& vek, VekTimer& timer, VekWqeInterface* wqe);
    /// Leaves its subscriptions, since the resource manager may be gone first.
    ~VekCde();

    VekCde(const VekCde&) = delete;
    VekCde& operator=(const VekCde&) = delete;

    /// Logs an error and answers null when there is none.
    static VekCde* getInstance();

    VekCdeCas* getCasInstance() { return mCas.get(); }

    /// Copies the newest WLAN and WWAN records.
    static void getConnectionUpdate(_Wlan* wlan, _Wwan* wwan);

    /// The callback on the resource manager; `cbData` is the engine that subscribed.
    static void srmEventHandler(SrmEvent event, const void* payload, void* cbData);

private:
    void cdeInit();
    void handleEvent(SrmEvent event, const void* payload);

    static VekCde* instancePtr;

    std::unique_ptr<VekCdeCas> mCas;
};
