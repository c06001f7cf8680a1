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
    /// There whenever the profile is in the client service's map. The deregistration that ends
    /// the profile lets it go first; it goes with the profile only when the client service itself
    /// goes with profiles left.
    std::unique_ptr<VekWlanNetworkCache> cache;
    std::list<CasClientCb> clients;
};
