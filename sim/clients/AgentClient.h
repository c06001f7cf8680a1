#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"
#include "sim/device/Inbox.h"

namespace sim {

/// A process that passes raw requests to the modem through the agent. Any thread.
class AgentClient : public ClientProcess {
public:
    using StatusCode = hal::agent::StatusCode;

    struct Response {
        StatusCode status = StatusCode::OK;
        std::string reason{};
        std::vector<uint8_t> bytes{};

        bool operator==(const Response&) const = default;
    };

    /// The service that came up, or nothing when all of them were lost.
    struct ServiceNews {
        std::optional<hal::agent::ServiceType> available{};

        bool operator==(const ServiceNews&) const = default;
    };

    explicit AgentClient(Token token = Token::GIVEN);
    ~AgentClient();

    /// The one request that the modem interface carries; `names` are separated by semicolons.
    static hal::agent::SendRequestParams foregroundApps(std::string_view names);

    /// Empty when the service was not to be had; no request may be made then.
    const android::sp<hal::agent::IAgent>& agent() const { return mAgent; }
    bool isConnected() const { return mAgent != nullptr; }

    /// An accepted request is answered in responses().
    StatusCode sendRequest(const hal::agent::SendRequestParams& params) const;

    Inbox<Response>& responses() const;
    Inbox<ServiceNews>& serviceNews() const;

    /// How many requests the daemon still watches the callback's death for.
    size_t watchedRequests() const;

private:
    struct ServiceCallback;
    struct RequestCallback;

    const android::sp<ServiceCallback> mServiceCallback;
    const android::sp<RequestCallback> mRequestCallback;
    const android::sp<hal::agent::IAgent> mAgent;
};

}  // namespace sim
