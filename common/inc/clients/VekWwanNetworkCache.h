#pragma once

#include "clients/VekNetworkCache.h"

/// The cache of the cellular network that carries the internet. Main thread only.
class VekWwanNetworkCache : public VekNetworkCache {
public:
    VekWwanNetworkCache();

    /// The record names rat_none while the network is not connected.
    void genNetConfigStruct(CasWwanNetConfigType& record) const;
};
