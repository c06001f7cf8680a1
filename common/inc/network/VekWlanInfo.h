#pragma once

#include <list>

#include "network/History.h"
#include "network/VekNetworkRecords.h"
#include "network/VekResourceInfo.h"

/// What is kept of one scan entry. Only the host knows what `leading` and `text` mean.
struct [[gnu::packed]] VekWlanScanListResourceType {
    uint32_t leading[2];
    char ssid[kSsidSize];
    char bssid[kBssidSize];
    char text[32];
};
static_assert(sizeof(VekWlanScanListResourceType) == 98);

struct [[gnu::packed]] VekWlanScanEntry {
    VekWlanScanListResourceType kept;
    uint8_t rest[226];
};
static_assert(sizeof(VekWlanScanEntry) == 324);

/// A scan as the host hands it in. Only the first `count` entries need to exist.
struct [[gnu::packed]] VekWlanScanInput {
    static constexpr int32_t kMaxEntries = 40;

    int32_t count;
    VekWlanScanEntry entries[kMaxEntries];
};
static_assert(offsetof(VekWlanScanInput, entries) == 4);

/// A history table of _Wlan records, with the list of scanned access points. Main thread only.
class VekWlanInfo : public VekResourceInfo {
public:
    static constexpr size_t kMaxScanListSize = 400;

    VekWlanInfo();

    int putResourceToTable(const void* record) override;
    int getListResourceFromTable(int n, void* out) override;

    /// Appends the entries of a VekWlanScanInput; the list keeps the newest kMaxScanListSize.
    int updateScanList(const void* scanInput);
    std::list<VekWlanScanListResourceType> getCurrentScanList() const;

    int dump_resource_table();

private:
    std::list<VekWlanScanListResourceType> mScanList;
    History<_Wlan> mHistory;
};
