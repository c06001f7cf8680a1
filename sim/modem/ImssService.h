#pragma once

#include <set>

#include "sim/modem/ImssGroups.h"
#include "sim/modem/ModemService.h"

namespace sim {

/// The IMS settings service. For each subscription it keeps the four groups of settings and the
/// newest configuration document, and loses them when it goes down. Every change of a group is
/// indicated to the clients that registered for it, the one that made it included. It reports
/// carrier configuration as enabled; answerWith() makes it say otherwise.
class ImssService : public ModemService {
public:
    struct Document {
        bool gzipped = false;
        Bytes bytes{};

        bool operator==(const Document&) const = default;
    };

    ImssService();

    /// The status that is indicated for each whole document from now on, success to begin with.
    /// With none, the verdicts are left to sendVerdict().
    void setVerdict(std::optional<int32_t> status);
    void sendVerdict(uint32_t subscription, uint8_t token, int32_t status);

    std::optional<Document> document(uint32_t subscription) const;

    /// Changes a group from the network's side; `record` is what `setMessage` would carry.
    void change(uint32_t subscription, imss_message_id_v01 setMessage, const Bytes& record);

private:
    struct Group {
        Bytes record;
        std::set<umo_client_type> watchers;
    };

    struct Subscription {
        /// By their set message.
        std::map<uint32_t, Group> groups;
        std::optional<Document> document;

        /// The upload under way.
        uint8_t token = 0;
        uint8_t segmentsReceived = 0;
        Bytes received;
    };

    Bytes answer(const ModemRequest& request) override;
    void forget() override;

    static Bytes describeCarrierConfig();
    Bytes answerForSubscription(uint32_t subscription, const ModemRequest& request);
    void watch(uint32_t subscription, const ModemRequest& request);
    Bytes apply(uint32_t subscription, const ImssGroup& group, const Bytes& record);
    Bytes takeSegment(uint32_t subscription, const Bytes& request);

    std::optional<int32_t> mVerdict = IMSS_STATUS_SUCCESS;
    std::map<uint32_t, Subscription> mSubscriptionState;
};

}  // namespace sim
