#include "umo/UmoClient.h"

#include <algorithm>
#include <cstring>

#include "umo/Switchboard.h"

using standin::Switchboard;

int umo_client_notifier_init(const umo_idl_service_object* service, umo_client_os_params* signal,
                             umo_client_type* notifier) {
    if (service == nullptr || signal == nullptr || notifier == nullptr) {
        return UMO_PARAM_ERR;
    }
    *notifier = Switchboard::instance().openNotifier(*service);
    return UMO_NO_ERR;
}

int umo_client_register_notify_cb(umo_client_type notifier, umo_client_notify_cb callback,
                                  void* cookie) {
    return Switchboard::instance().setNotifyCallback(notifier, callback, cookie);
}

int umo_client_get_any_service(const umo_idl_service_object* service, umo_service_info* info) {
    if (service == nullptr || info == nullptr) {
        return UMO_PARAM_ERR;
    }
    const std::optional<umo_service_info> found = Switchboard::instance().find(service->service_id);
    if (!found) {
        return UMO_SERVICE_DOWN_ERR;
    }
    *info = *found;
    return UMO_NO_ERR;
}

int umo_client_get_service_list(const umo_idl_service_object* service, umo_service_info* list,
                                uint32_t* count, uint32_t* serviceCount) {
    if (serviceCount == nullptr) {
        return UMO_PARAM_ERR;
    }
    // The modem has at most one instance of a service.
    umo_service_info info{};
    const int result = umo_client_get_any_service(service, &info);
    *serviceCount = result == UMO_NO_ERR ? 1 : 0;
    if (count != nullptr) {
        *count = list != nullptr ? std::min(*count, *serviceCount) : 0;
        std::fill_n(list, *count, info);
    }
    return result;
}

int umo_client_init(const umo_service_info* info, const umo_idl_service_object* service,
                    umo_client_ind_cb callback, void* cookie, umo_client_os_params* signal,
                    umo_client_type* client) {
    if (info == nullptr || service == nullptr || signal == nullptr || client == nullptr ||
        info->service_id != service->service_id) {
        return UMO_PARAM_ERR;
    }
    return Switchboard::instance().openClient(*info, *service, callback, cookie, *client);
}

int umo_client_register_error_cb(umo_client_type client, umo_client_error_cb callback,
                                 void* cookie) {
    return Switchboard::instance().setErrorCallback(client, callback, cookie);
}

int umo_client_send_msg_sync(umo_client_type client, uint32_t messageId, const void* request,
                             uint32_t requestLength, void* response, uint32_t responseLength,
                             uint32_t timeoutMs) {
    if ((request == nullptr && requestLength > 0) || response == nullptr) {
        return UMO_PARAM_ERR;
    }
    const auto* bytes = static_cast<const uint8_t*>(request);
    std::vector<uint8_t> answer;
    const int result = Switchboard::instance().send(
        {client, messageId, {bytes, bytes + requestLength}, timeoutMs, nullptr}, answer);
    answer.resize(responseLength);
    std::copy(answer.begin(), answer.end(), static_cast<uint8_t*>(response));
    return result;
}

int umo_idl_get_message_c_struct_len(const umo_idl_service_object* service,
                                     umo_idl_message_type type, uint32_t messageId,
                                     uint32_t* length) {
    if (service == nullptr || type != UMO_IDL_INDICATION || length == nullptr) {
        return UMO_PARAM_ERR;
    }
    for (const umo_idl_message_entry& entry : service->indications) {
        if (entry.message_id == messageId) {
            *length = entry.record_size;
            return UMO_NO_ERR;
        }
    }
    return UMO_DECODE_ERR;
}

int umo_client_message_decode(umo_client_type client, umo_idl_message_type type, uint32_t messageId,
                              const void* buffer, uint32_t length, void* record,
                              uint32_t recordSize) {
    const umo_idl_service_object* service = Switchboard::instance().serviceOf(client);
    if (service == nullptr) {
        return UMO_INVALID_HANDLE_ERR;
    }
    if (buffer == nullptr || record == nullptr) {
        return UMO_PARAM_ERR;
    }
    // On this transport a message is the bytes of its record.
    uint32_t messageSize = 0;
    if (umo_idl_get_message_c_struct_len(service, type, messageId, &messageSize) != UMO_NO_ERR ||
        length != messageSize || recordSize < messageSize) {
        return UMO_DECODE_ERR;
    }
    memcpy(record, buffer, messageSize);
    return UMO_NO_ERR;
}

int umo_client_release(umo_client_type handle) {
    return Switchboard::instance().release(handle);
}
