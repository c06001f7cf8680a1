#pragma once

#include "network/History.h"
#include "network/VekNetworkRecords.h"
#include "network/VekResourceInfo.h"

/// A history table that takes _WwanInfo reports and gives back _Wwan records. Main thread only.
class VekWwanInfo : public VekResourceInfo {
public:
    VekWwanInfo();

    int putResourceToTable(const void* record) override;
    int getListResourceFromTable(int n, void* out) override;

    int dump_resource_table();

private:
    History<_Wwan> mHistory;
};
