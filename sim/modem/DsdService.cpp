/*
 * Plays the modem's side of the DSD service. Requests arrive in answer(), which updates the table
 * of clients, the switch or the application data; the modem's own wishes leave through announce(),
 * which sends an indication to the clients that registered for its topic on the given
 * subscription. A client therefore has to register before it hears anything. Requests to
 * configure, clear or list get an empty answer first, and their outcome travels in a separate
 * indication.
 */
#include "sim/modem/DsdService.h"

#include <arpa/inet.h>

namespace sim {

DsdService::DsdService() : ModemService(dsd_umo_idl_service_object_v01) {}

Bytes DsdService::answer(const ModemRequest& request) {
    switch (request.messageId) {
        case DSD_BIND_SUBSCRIPTION_REQ:
            bindClient(request);
            break;
        case DSD_INDICATION_REGISTER_REQ:
            registerClient(request);
            break;
        case DSD_CONFIG_DYNAMIC_DDS_SWITCH_REQ:
            // Any value other than zero turns the switch on.
            mDynamicSwitch = recordOf<uint32_t>(request.bytes) != 0;
            break;
        case DSD_CONFIG_APP_PREFERENCES_REQ:
            configure(request);
            break;
        case DSD_REMOVE_APP_PREFERENCES_REQ:
            clear(request);
            break;
        case DSD_GET_APP_LIST_REQ:
            list(request);
            break;
        case DSD_GET_APP_PREFERENCES_REQ:
            // The one request whose content comes back in the answer itself; the others, unknown
            // ids included, get empty bytes.
            return lookUp(request);
        case DSD_SET_FOREGROUND_APP_LIST_REQ:
            keepForegroundApps(request);
            break;
        default:
            break;
    }
    return {};
}

// Preferences, the errors set for tests and the holding of results survive this; results already
// held are dropped along with the clients they were meant for.
void DsdService::forget() {
    mClients.clear();
    mDynamicSwitch = false;
    mForegroundApps.clear();
    mHeldResults.clear();
}

void DsdService::bindClient(const ModemRequest& request) {
    // When another service restarts, the daemon replaces its clients of this one too.
    std::erase_if(mClients, [this](const auto& entry) { return !isClient(entry.first); });
    const auto subscription = recordOf<uint32_t>(request.bytes);
    // Binding again changes just the subscription; what the client registered for stays.
    mClients[request.client].subscription = subscription;
    bind(request.client, subscription);
}

void DsdService::registerClient(const ModemRequest& request) {
    constexpr Topic kTopics[] = {
        &Registration::wifi_meas,   &Registration::wqe_profiles, &Registration::nat_keep_alive,
        &Registration::current_dds, &Registration::band_vacate,  &Registration::country_code,
    };
    const auto wishes = recordOf<Registration>(request.bytes);
    for (const Topic topic : kTopics) {
        // Topics the request leaves out keep their setting. A client that registers for wifi_meas
        // and later sends band_vacate alone hears both; to leave a topic it must send it as valid
        // with `on` zero. A client that has not bound yet is entered here under the primary
        // subscription.
        if ((wishes.*topic).valid != 0) {
            mClients[request.client].registration.*topic = wishes.*topic;
        }
    }
}

std::vector<umo_client_type> DsdService::listenersOf(Topic topic, uint32_t subscription) const {
    const auto guard = lock();
    std::vector<umo_client_type> listeners;
    for (const auto& [handle, client] : mClients) {
        // Handles of clients that have gone stay in the table until the next bind, hence the check
        // with isClient(). The list is a copy, so announce() sends after the guard is released.
        if (client.subscription == subscription && (client.registration.*topic).on != 0 &&
            isClient(handle)) {
            listeners.push_back(handle);
        }
    }
    return listeners;
}

bool DsdService::announce(Topic topic, dsd_indication_id_v01 messageId, const Bytes& bytes,
                          uint32_t subscription) const {
    bool heard = false;
    for (const umo_client_type client : listenersOf(topic, subscription)) {
        // `|=` does not short-circuit, so every listener is sent the indication even after one has
        // heard it.
        heard |= indicateTo(client, messageId, bytes);
    }
    return heard;
}

bool DsdService::isListening(uint32_t subscription) const {
    // Keep-alive stands for all topics here: a client registered just for others does not count as
    // listening.
    return !listenersOf(&Registration::nat_keep_alive, subscription).empty();
}

bool DsdService::startKeepAlive(const KeepAlive& keepAlive, uint32_t subscription) {
    dsd_nat_keep_alive_info_ind_msg_v01 ind{};
    ind.start = kUmoTrue;
    in_addr ipv4{};
    ind.dest_ipv4_valid = inet_pton(AF_INET, keepAlive.destination.c_str(), &ipv4) == 1;
    ind.dest_ipv4 = ntohl(ipv4.s_addr);
    ind.dest_ipv6_valid = inet_pton(AF_INET6, keepAlive.destination.c_str(), ind.dest_ipv6) == 1;
    ind.dest_port = keepAlive.destinationPort;
    ind.source_port = keepAlive.sourcePort;
    ind.timer = keepAlive.intervalSeconds;
    return announce(&Registration::nat_keep_alive, DSD_NAT_KEEP_ALIVE_INFO_IND, bytesOf(ind),
                    subscription);
}

bool DsdService::stopKeepAlive(uint32_t subscription) {
    return announce(&Registration::nat_keep_alive, DSD_NAT_KEEP_ALIVE_INFO_IND,
                    bytesOf(dsd_nat_keep_alive_info_ind_msg_v01{}), subscription);
}

bool DsdService::demandBand() {
    return announce(&Registration::band_vacate, DSD_WIFI_BAND_VACATE_IND,
                    bytesOf(dsd_wifi_band_vacate_ind_msg_v01{DSD_VACATE_REQUIRED}));
}

bool DsdService::releaseBand() {
    return announce(&Registration::band_vacate, DSD_WIFI_BAND_VACATE_IND,
                    bytesOf(dsd_wifi_band_vacate_ind_msg_v01{DSD_VACATE_NOT_REQUIRED}));
}

bool DsdService::refreshCountryCode() {
    return announce(&Registration::country_code, DSD_REFRESH_COUNTRY_CODE_IND,
                    bytesOf(dsd_refresh_country_code_ind_msg_v01{}));
}

bool DsdService::startMeasurement(uint32_t id, uint32_t samplingIntervalMs) {
    dsd_start_wifi_meas_ind_msg_v01 ind{};
    ind.meas_id = id;
    ind.sampling_interval_ms = samplingIntervalMs;
    // True means that a client heard the request, not that it measures: Ilx declines an interval
    // of zero.
    return announce(&Registration::wifi_meas, DSD_START_WIFI_MEAS_IND, bytesOf(ind));
}

bool DsdService::stopMeasurement(uint32_t id) {
    return announce(&Registration::wifi_meas, DSD_STOP_WIFI_MEAS_IND,
                    bytesOf(dsd_stop_wifi_meas_ind_msg_v01{id}));
}

bool DsdService::moveDataSubscription(uint32_t subscription) {
    dsd_current_dds_ind_msg_v01 ind{};
    ind.subscription = subscription;
    // With the switch off nothing is sent and the answer is false. The indication goes to clients
    // of the primary subscription, whichever one it names.
    return isDynamicSwitchOn() &&
           announce(&Registration::current_dds, DSD_CURRENT_DDS_IND, bytesOf(ind));
}

bool DsdService::isDynamicSwitchOn() const {
    const auto guard = lock();
    return mDynamicSwitch;
}

}  // namespace sim
