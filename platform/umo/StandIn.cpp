#include "umo/StandIn.h"

#include "umo/Switchboard.h"

namespace standin {

void publishUmoService(uint32_t serviceId, UmoServer& server) {
    Switchboard::instance().publish(serviceId, server);
}

void withdrawUmoServices(const std::vector<uint32_t>& serviceIds) {
    Switchboard::instance().withdraw(serviceIds);
}

void awaitUmoServerIdle(const UmoServer& server) {
    Switchboard::instance().awaitIdle(server);
}

std::vector<umo_client_type> umoClientsOf(uint32_t serviceId) {
    return Switchboard::instance().clientsOf(serviceId);
}

bool sendUmoIndication(umo_client_type client, uint32_t messageId, std::vector<uint8_t> bytes) {
    return Switchboard::instance().indicate(client, messageId, std::move(bytes));
}

void awaitUmoCallbacks() {
    Switchboard::instance().awaitCallbacks();
}

size_t openUmoHandleCount() {
    return Switchboard::instance().handleCount();
}

}  // namespace standin
