#pragma once

#include "sim/modem/ModemService.h"

namespace sim {

/// The wireless data service, which holds the latency settings until it goes down.
class WdsService : public ModemService {
public:
    struct Latency {
        uint32_t uplink = 0;
        uint32_t downlink = 0;
        bool connectionExtension = false;

        bool operator==(const Latency&) const = default;
    };

    WdsService();

    /// Nothing until a client bound to `subscription` has set it.
    std::optional<Latency> latencyOf(uint32_t subscription) const;
    bool prioritizesDefaultData() const;

private:
    Bytes answer(const ModemRequest& request) override;
    void forget() override;

    void setLatency(const ModemRequest& request);

    std::map<uint32_t, Latency> mLatencies;
    bool mPrioritizesDefaultData = false;
};

}  // namespace sim
