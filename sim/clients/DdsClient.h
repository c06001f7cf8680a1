#pragma once

#include <string>
#include <vector>

#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"
#include "sim/device/Inbox.h"

namespace sim {

/// A process that uses the dynamic data-subscription manager. Any thread.
class DdsClient : public ClientProcess {
public:
    using StatusCode = hal::dds::StatusCode;
    using Preferences = std::vector<hal::dds::SubscriptionConfig>;

    struct SetResult {
        StatusCode status = StatusCode::OK;
        std::string reason{};

        bool operator==(const SetResult&) const = default;
    };

    struct GetResult {
        StatusCode status = StatusCode::OK;
        Preferences preferences{};

        bool operator==(const GetResult&) const = default;
    };

    explicit DdsClient(Token token = Token::GIVEN);
    ~DdsClient();

    /// Empty when the service was not to be had; no request may be made then.
    const android::sp<hal::dds::ISubscriptionManager>& manager() const { return mManager; }
    bool isConnected() const { return mManager != nullptr; }

    StatusCode switchFeature(bool enable) const;
    StatusCode clearPreferences() const;

    /// An accepted request is answered in setResults() or getResults().
    StatusCode setPreferences(const Preferences& preferences) const;
    StatusCode getPreferences() const;
    Inbox<SetResult>& setResults() const;
    Inbox<GetResult>& getResults() const;

    /// A subscriber hears whether the feature is on, and which slot default data has moved to.
    StatusCode subscribe() const;
    Inbox<bool>& featureChanges() const;
    Inbox<uint32_t>& slotChanges() const;

    /// How many requests the daemon still watches a callback's death for.
    size_t watchedRequests() const;

private:
    struct SetCallback;
    struct GetCallback;
    struct Subscriber;

    const android::sp<SetCallback> mSetCallback;
    const android::sp<GetCallback> mGetCallback;
    const android::sp<Subscriber> mSubscriber;
    const android::sp<hal::dds::ISubscriptionManager> mManager;
};

}  // namespace sim
