// Records come from other modules of the daemon too, so their texts are not trusted to end.
#pragma once

#include "network/VekNetworkRecords.h"

/// A copy whose texts are all terminated. The SSID and the DNS servers keep what follows a NUL.
_Wlan withTerminatedTexts(const _Wlan& record);

/// What a table keeps of a report, with its texts terminated.
_Wwan toWwanRecord(const _WwanInfo& report);
