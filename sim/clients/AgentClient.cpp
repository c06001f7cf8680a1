/*
 * Acts as a process that sends raw requests to the agent and collects what comes back.
 * Construction makes two callbacks and then obtains the agent. A request returns its immediate
 * status, while its answer comes through the request callback. Both callbacks put what they
 * receive into inboxes, which the accessors expose.
 */
#include "sim/clients/AgentClient.h"

#include "umo/DsdRecords.h"

namespace sim {

using hal::Return;

struct AgentClient::ServiceCallback : standin::Remote<hal::agent::IServiceCallback> {
    using Remote::Remote;

    Return<void> onServiceAvailable(hal::agent::ServiceType service) override {
        return deliver([&] { news.put({service}); });
    }

    Return<void> onServicesLost() override {
        return deliver([&] { news.put({}); });
    }

    Inbox<ServiceNews> news;
};

struct AgentClient::RequestCallback : standin::Remote<hal::agent::ISendRequestCallback> {
    using Remote::Remote;

    Return<void> sendResponse(StatusCode status, const hal::hidl_string& reason,
                              const hal::hidl_vec<uint8_t>& bytes) override {
        return deliver([&] { responses.put({status, reason, bytes}); });
    }

    Inbox<Response> responses;
};

// The header declares the callbacks before the agent, and that order must stay: the service
// callback doubles as the token with which the agent is obtained.
AgentClient::AgentClient(Token token)
    : mServiceCallback(make<ServiceCallback>()),
      mRequestCallback(make<RequestCallback>()),
      mAgent(obtain<hal::agent::IAgent>(&IFactory::createUmoIAgent,
                                        token == Token::GIVEN ? mServiceCallback : nullptr)) {}

AgentClient::~AgentClient() = default;

hal::agent::SendRequestParams AgentClient::foregroundApps(std::string_view names) {
    // The payload is the bare characters without a terminating zero, so "a;b" gives three bytes.
    return {.messageId = DSD_SET_FOREGROUND_APP_LIST_REQ, .payload = {names.begin(), names.end()}};
}

AgentClient::StatusCode AgentClient::sendRequest(
    const hal::agent::SendRequestParams& params) const {
    return call([&] { return mAgent->sendRequest(params, mRequestCallback); });
}

Inbox<AgentClient::Response>& AgentClient::responses() const {
    return mRequestCallback->responses;
}

Inbox<AgentClient::ServiceNews>& AgentClient::serviceNews() const {
    return mServiceCallback->news;
}

size_t AgentClient::watchedRequests() const {
    return mRequestCallback->deathLinkCount();
}

}  // namespace sim
