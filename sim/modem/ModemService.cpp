#include "sim/modem/ModemService.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

/// A service that came up again in the middle of a stop would forget what its new clients set up.
std::mutex gPowerMutex;

}  // namespace

ModemService::ModemService(const umo_idl_service_object& service)
    : mServiceId(service.service_id) {}

ModemService::~ModemService() {
    standin::withdrawUmoServices({mServiceId});
    awaitIdle();
}

void ModemService::start() {
    const std::lock_guard power(gPowerMutex);
    standin::publishUmoService(mServiceId, *this);
}

void ModemService::stopTogether(const std::vector<ModemService*>& services) {
    std::vector<uint32_t> serviceIds;
    serviceIds.reserve(services.size());
    for (const ModemService* service : services) {
        serviceIds.push_back(service->mServiceId);
    }
    const std::lock_guard power(gPowerMutex);
    standin::withdrawUmoServices(serviceIds);
    for (ModemService* service : services) {
        const auto guard = service->lock();
        service->mSubscriptions.clear();
        service->mWaiting.clear();
        service->forget();
    }
}

void ModemService::awaitIdle() const {
    standin::awaitUmoServerIdle(*this);
}

std::optional<ModemRequest> ModemService::nextRequest(uint32_t messageId, Duration patience) {
    return requests.nextWhere(
        [messageId](const ModemRequest& request) { return request.messageId == messageId; },
        patience);
}

size_t ModemService::clientCount() const {
    return standin::umoClientsOf(mServiceId).size();
}

bool ModemService::isBound(uint32_t subscription) const {
    const auto guard = lock();
    return std::any_of(mSubscriptions.begin(), mSubscriptions.end(), [&](const auto& entry) {
        return entry.second == subscription && isClient(entry.first);
    });
}

size_t ModemService::indicate(uint32_t messageId, const Bytes& bytes,
                              std::optional<uint32_t> subscription) {
    const auto guard = lock();
    size_t reached = 0;
    for (const umo_client_type client : standin::umoClientsOf(mServiceId)) {
        if (!subscription || subscriptionOf(client) == subscription) {
            reached += indicateTo(client, messageId, bytes) ? 1 : 0;
        }
    }
    return reached;
}

bool ModemService::indicateTo(umo_client_type client, uint32_t messageId, Bytes bytes) {
    return standin::sendUmoIndication(client, messageId, std::move(bytes));
}

void ModemService::fail(uint32_t messageId, ModemFault fault, umo_error_type_v01 error) {
    const auto guard = lock();
    std::optional<Reply>& reply = mForcedReplies[messageId];
    switch (fault) {
        case ModemFault::ERROR_RETURN:
            reply = Reply{UMO_SERVICE_ERR, refusal(error)};
            break;
        case ModemFault::FAILING_RESULT:
            reply = Reply{UMO_NO_ERR, refusal(error)};
            break;
        case ModemFault::NO_ANSWER:
            reply.reset();
            break;
        case ModemFault::TIME_OUT:
            reply = Reply{UMO_TIMEOUT_ERR, {}};
            break;
    }
}

void ModemService::answerWith(uint32_t messageId, Bytes response) {
    const auto guard = lock();
    mForcedReplies[messageId] = Reply{UMO_NO_ERR, std::move(response)};
}

void ModemService::stall() {
    const auto guard = lock();
    mStalled = true;
}

void ModemService::refuseClients() {
    const auto guard = lock();
    mRefusesClients = true;
}

void ModemService::heal() {
    const auto guard = lock();
    mForcedReplies.clear();
    mStalled = false;
    mRefusesClients = false;
    for (const standin::UmoRequest& request : std::exchange(mWaiting, {})) {
        if (isClient(request.client)) {
            request.answer(UMO_NO_ERR, answer(describe(request)));
        }
    }
}

void ModemService::duringNextClientInit(std::function<void()> action) {
    const auto guard = lock();
    mDuringClientInit = std::move(action);
}

Bytes ModemService::refusal(umo_error_type_v01 error) {
    return bytesOf(umo_response_type_v01{UMO_RESULT_FAILURE_V01, error});
}

void ModemService::bind(umo_client_type client, std::optional<uint32_t> subscription) {
    const auto guard = lock();
    if (subscription) {
        mSubscriptions[client] = *subscription;
    } else {
        mSubscriptions.erase(client);
    }
}

bool ModemService::acceptsClient() {
    auto guard = lock();
    // The library does not say when a client is released.
    std::erase_if(mSubscriptions, [this](const auto& entry) { return !isClient(entry.first); });
    const std::function<void()> action = std::exchange(mDuringClientInit, nullptr);
    const bool accepts = !mRefusesClients;
    guard.unlock();
    if (action) {
        action();
    }
    return accepts;
}

void ModemService::serve(standin::UmoRequest request) {
    auto guard = lock();
    if (!isClient(request.client)) {
        // A restart overtook the request.
        return;
    }
    ModemRequest record = describe(request);
    std::optional<Reply> reply;
    if (mStalled) {
        mWaiting.push_back(request);
    } else {
        reply = replyTo(record);
    }
    guard.unlock();

    requests.put(std::move(record));
    if (reply) {
        request.answer(reply->returnValue, std::move(reply->response));
    }
}

bool ModemService::isClient(umo_client_type client) const {
    const std::vector<umo_client_type> clients = standin::umoClientsOf(mServiceId);
    return std::find(clients.begin(), clients.end(), client) != clients.end();
}

std::optional<uint32_t> ModemService::subscriptionOf(umo_client_type client) const {
    const auto entry = mSubscriptions.find(client);
    return entry != mSubscriptions.end() ? std::optional(entry->second) : std::nullopt;
}

ModemRequest ModemService::describe(const standin::UmoRequest& request) const {
    return {request.messageId, request.bytes, subscriptionOf(request.client), request.client,
            request.timeoutMs};
}

std::optional<ModemService::Reply> ModemService::replyTo(const ModemRequest& request) {
    for (const uint32_t messageId : {request.messageId, kAnyMessage}) {
        if (const auto forced = mForcedReplies.find(messageId); forced != mForcedReplies.end()) {
            return forced->second;
        }
    }
    return Reply{UMO_NO_ERR, answer(request)};
}

}  // namespace sim
