// The kinds of visitor, one for each service. Each mixes a few bad calls in with the good ones.
#pragma once

#include "system/storm/Crowd.h"

namespace storm {

// NetworkVisitors.cpp

std::shared_ptr<Visitor> makeFramework(Storm& storm, uint64_t seed);
std::shared_ptr<Visitor> makeApiClient(Storm& storm, uint64_t seed);

// ServiceVisitors.cpp

std::shared_ptr<Visitor> makeAgentClient(Storm& storm, uint64_t seed);
std::shared_ptr<Visitor> makeDdsClient(Storm& storm, uint64_t seed);
std::shared_ptr<Visitor> makeRcsClient(Storm& storm, uint64_t seed);

// LatencyVisitor.cpp

/// Of either version. None asks for the highest level, so that one who does stands out.
std::shared_ptr<Visitor> makeLatencyClient(Storm& storm, uint64_t seed);

struct LatencySettings {
    /// By slot.
    std::array<sim::WdsService::Latency, kSimCount> levels;
    bool prioritizesDefaultData = false;

    bool operator==(const LatencySettings&) const = default;
};

/// What the wishes of the living in a crowd of latency clients come to.
LatencySettings mergeLatencyWishes(const Crowd& crowd, hal::latency2::SlotId defaultData);

}  // namespace storm
