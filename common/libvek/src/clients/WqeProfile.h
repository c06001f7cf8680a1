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
    /// Given up by the deregistration that ends the profile, before the profile itself, like the
    /// agent and the observer; there whenever the profile is in the client service's map.
    std::unique_ptr<VekWlanNetworkCache> cache;
    std::list<CasClientCb> clients;
};
