#pragma once

#include "modem/VekUmoSvc.h"
#include "umo/WdsRecords.h"

/// The client of the modem's wireless data service, which carries the data latency settings. It is
/// bound to a subscription only for the length of a request. Main thread only.
///
/// A request made while the service is down is dropped.
class VekUmoWds : public VekUmoSvc {
public:
    explicit VekUmoWds(VekCom& com);
    ~VekUmoWds() override;

    void svcUp() override;
    void modemDown() override;

    void setLevel(wds_bind_subscription_enum_v01 subscription,
                  wds_latency_level_type_enum_v01 uplink, wds_latency_level_type_enum_v01 downlink,
                  bool enableConnectionExtension);
    void prioritizeDefaultDataSubscription(bool priority);
    /// Both of the above in one request.
    void resetLevelAndPriorityData(wds_bind_subscription_enum_v01 subscription,
                                   wds_latency_level_type_enum_v01 uplink,
                                   wds_latency_level_type_enum_v01 downlink, bool priority,
                                   bool enableConnectionExtension);

    bool bindToSubscription(wds_bind_subscription_enum_v01 subscription);
    bool setDataLowLatencyLevel(const wds_set_data_low_latency_mode_req_msg_v01& req);

private:
    /// Logs when it is not.
    bool isServiceUp() const { return VekUmoSvc::isServiceUp("VekUmoWds: WDS service is not up"); }
};
