// The modem's side of the client library: what a simulation plugs its services into.
// The library never includes a StandIn.h. Any thread.
#pragma once

#include <functional>
#include <vector>

#include "umo/UmoClient.h"

namespace standin {

struct UmoRequest {
    umo_client_type client;
    uint32_t messageId;
    std::vector<uint8_t> bytes;
    uint32_t timeoutMs;
    /// Ends the sender's wait with `returnValue`; has no effect once the sender has given up.
    std::function<void(int returnValue, std::vector<uint8_t> response)> answer;
};

/// One service of the modem. It is called on its clients' threads, with no lock held.
class UmoServer {
public:
    virtual ~UmoServer() = default;

    virtual bool acceptsClient() = 0;

    /// May answer at once, later, or never.
    virtual void serve(UmoRequest request) = 0;
};

/// Brings a service up and tells its notifiers. Nothing happens when it is up.
void publishUmoService(uint32_t serviceId, UmoServer& server);

/// Takes services down, all in the same instant, and breaks their clients.
void withdrawUmoServices(const std::vector<uint32_t>& serviceIds);

/// Returns when no call into a withdrawn `server` is under way, so that it may be destroyed.
void awaitUmoServerIdle(const UmoServer& server);

/// The clients of a service that are neither released nor broken, oldest first.
std::vector<umo_client_type> umoClientsOf(uint32_t serviceId);

/// Queues an indication. False when the client is gone or takes none.
bool sendUmoIndication(umo_client_type client, uint32_t messageId, std::vector<uint8_t> bytes);

/// Returns when every callback queued so far has run. Not from a callback.
void awaitUmoCallbacks();

/// How many clients and notifiers have not been released.
size_t openUmoHandleCount();

}  // namespace standin
