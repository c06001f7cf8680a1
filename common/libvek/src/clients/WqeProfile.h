#pragma once

#include <list>
#include <memory>

#include "clients/CasClientCb.h"
#include "clients/VekWlanNetworkCache.h"
#include "clients/VekWqeInterface.h"

/// One WLAN quality profile with its clients. Main thread only.
struct WqeProfile {
    explicit WqeProfile(ProfileMapKey profileKey);
    /// An observer that is still here has a live agent, and is abandoned to it.
    ~WqeProfile();

    const ProfileMapKey key;
    /// Both are null when the framework watches the RSSI instead.
    VekWqeAgent* agent = nullptr;
    std::unique_ptr<WqeObserver> observer;
    VekWlanNetworkCache cache;
    std::list<CasClientCb> clients;
};
