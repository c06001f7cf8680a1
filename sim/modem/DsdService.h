#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "sim/modem/ModemService.h"
#include "umo/DsdRecords.h"

namespace sim {

/// The modem's data system determination service. Application preferences outlast a restart; the
/// dynamic switch and what the clients registered for do not. Any thread.
class DsdService : public ModemService {
public:
    struct KeepAlive {
        /// IPv4 or IPv6.
        std::string destination = "198.51.100.7";
        uint16_t sourcePort = 4501;
        uint16_t destinationPort = 4500;
        uint32_t intervalSeconds = 20;
    };

    /// Orders carrier ids byte by byte. The vector's own ordering would serve as well, but an
    /// optimising g++ 12 takes its inlined length for a negative one and warns.
    struct CarrierOrder {
        bool operator()(const Bytes& left, const Bytes& right) const {
            return std::lexicographical_compare(left.begin(), left.end(), right.begin(),
                                                right.end());
        }
    };

    struct Preference {
        /// Zero when the application has none.
        uint16_t preference = 0;
        /// From a carrier's id, in BCD as it travels, to its value; no more than a record holds.
        std::map<Bytes, uint8_t, CarrierOrder> carriers = {};

        bool operator==(const Preference&) const = default;
    };
    using Preferences = std::map<std::string, Preference>;

    DsdService();

    /// Whether the client of `subscription` has come as far as to register for indications.
    bool isListening(uint32_t subscription = DSD_PRIMARY_SUBS) const;

    // The modem's wishes. Each answers whether a client had registered to hear of it.

    bool startKeepAlive(const KeepAlive& keepAlive, uint32_t subscription = DSD_PRIMARY_SUBS);
    bool stopKeepAlive(uint32_t subscription = DSD_PRIMARY_SUBS);
    bool demandBand();
    bool releaseBand();
    bool refreshCountryCode();
    bool startMeasurement(uint32_t id, uint32_t samplingIntervalMs);
    bool stopMeasurement(uint32_t id);
    /// The modem moves the data subscription only while the dynamic switch is on.
    bool moveDataSubscription(uint32_t subscription);

    bool isDynamicSwitchOn() const;
    Preferences preferences() const;
    void setPreferences(Preferences preferences);
    std::vector<std::string> foregroundApps() const;

    // The results that follow a request to configure, to clear or to list.

    /// The request for `appName` is taken, but its result is `error`; zero ends that.
    void failConfiguring(const std::string& appName, uint32_t error);
    /// The same for clearing.
    void failClearing(uint32_t error);
    /// Requests still have their effect, but their results wait for releaseResults().
    void holdResults();
    void releaseResults();

private:
    using Registration = dsd_indication_register_req_msg_v01;
    using Topic = dsd_setting_type_v01 Registration::*;

    struct Result {
        umo_client_type client;
        dsd_indication_id_v01 messageId;
        Bytes bytes;
    };

    Bytes answer(const ModemRequest& request) override;
    void forget() override;

    void bindClient(const ModemRequest& request);
    void registerClient(const ModemRequest& request);
    void configure(const ModemRequest& request);
    void clear(const ModemRequest& request);
    void list(const ModemRequest& request);
    Bytes lookUp(const ModemRequest& request) const;
    void keepForegroundApps(const ModemRequest& request);

    std::vector<umo_client_type> listenersOf(Topic topic, uint32_t subscription) const;
    bool announce(Topic topic, dsd_indication_id_v01 messageId, const Bytes& bytes,
                  uint32_t subscription = DSD_PRIMARY_SUBS) const;
    void deliver(Result result);

    struct Client {
        uint32_t subscription = DSD_PRIMARY_SUBS;
        Registration registration = {};
    };

    std::map<umo_client_type, Client> mClients;
    bool mDynamicSwitch = false;
    Preferences mPreferences;
    std::vector<std::string> mForegroundApps;
    std::map<std::string, uint32_t> mConfigureErrors;
    uint32_t mClearError = 0;
    bool mHoldsResults = false;
    std::vector<Result> mHeldResults;
};

}  // namespace sim
