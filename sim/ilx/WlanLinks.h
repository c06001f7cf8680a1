// What the simulated device and its measurement library have in common.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "umo/DsdWlanRecords.h"

namespace sim {

/// The links of the WLAN hardware, as the measurement library sees them. Any thread.
class WlanLinks {
public:
    /// Under this name the library exports a `WlanLinks* ()`.
    static constexpr char kSymbol[] = "ilxWlanLinks";

    using Role = dsd_wifi_assoc_type_enum_v01;

    struct Link {
        std::string ssid;
        /// In MHz. Asked for every report, as a driver would be, since an access point may move.
        std::function<int()> frequency;
    };

    /// The link of `role` has come up, or has gone down when there is none.
    virtual void setLink(Role role, std::optional<Link> link) = 0;

    /// Drops all links without a report. None of them is asked for its frequency afterwards.
    virtual void unplug() = 0;

protected:
    ~WlanLinks() = default;
};

}  // namespace sim
