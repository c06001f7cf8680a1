// The modem messaging client library. Any thread may call it, and it calls back on a thread of its
// own. Every operation returns UMO_NO_ERR or one of the errors below.
#pragma once

#include "umo/UmoIdl.h"

inline constexpr int UMO_NO_ERR = 0;
/// The modem answered with an error, which the head of the response holds.
inline constexpr int UMO_SERVICE_ERR = -2;
inline constexpr int UMO_TIMEOUT_ERR = -3;
/// The service is not up, or has gone down since the client was created.
inline constexpr int UMO_SERVICE_DOWN_ERR = -4;
inline constexpr int UMO_CLIENT_REFUSED_ERR = -5;
inline constexpr int UMO_INVALID_HANDLE_ERR = -6;
inline constexpr int UMO_PARAM_ERR = -7;
inline constexpr int UMO_DECODE_ERR = -8;

/// Names a client or a notifier. A handle is never given out twice.
using umo_client_type = uint32_t;
inline constexpr umo_client_type UMO_NO_HANDLE = 0;

/// Names one life of a service: after a restart the service has another.
struct umo_service_info {
    uint32_t service_id;
    uint32_t instance;

    bool operator==(const umo_service_info&) const = default;
};

/// The OS-signal block. Zeroed by the caller, it must live as long as the handle it was given for.
struct umo_client_os_params {
    uint32_t signals;
};

enum umo_client_notify_event_type : int {
    UMO_CLIENT_SERVICE_COUNT_INC = 0,
    UMO_CLIENT_SERVICE_COUNT_DEC = 1,
};

using umo_client_notify_cb = void (*)(umo_client_type notifier,
                                      const umo_idl_service_object* service,
                                      umo_client_notify_event_type event, void* cookie);
/// `buffer` is freed when the callback returns.
using umo_client_ind_cb = void (*)(umo_client_type client, uint32_t messageId, const void* buffer,
                                   uint32_t length, void* cookie);
using umo_client_error_cb = void (*)(umo_client_type client, int error, void* cookie);

int umo_client_notifier_init(const umo_idl_service_object* service, umo_client_os_params* signal,
                             umo_client_type* notifier);

/// The callback runs whenever the service comes up, and straight away when it is up already.
int umo_client_register_notify_cb(umo_client_type notifier, umo_client_notify_cb callback,
                                  void* cookie);

int umo_client_get_any_service(const umo_idl_service_object* service, umo_service_info* info);

/// `count` is the room in `list` and becomes the number of entries filled; both may be null.
int umo_client_get_service_list(const umo_idl_service_object* service, umo_service_info* list,
                                uint32_t* count, uint32_t* serviceCount);

/// `callback` may be null; otherwise it may run at any time from now on.
int umo_client_init(const umo_service_info* info, const umo_idl_service_object* service,
                    umo_client_ind_cb callback, void* cookie, umo_client_os_params* signal,
                    umo_client_type* client);

/// Replaces the callback. It runs once, when the client breaks or straight away if it has.
int umo_client_register_error_cb(umo_client_type client, umo_client_error_cb callback,
                                 void* cookie);

/// Blocks until the answer, the time-out, or the end of the client. What an answer leaves of
/// `response` is zeroed.
int umo_client_send_msg_sync(umo_client_type client, uint32_t messageId, const void* request,
                             uint32_t requestLength, void* response, uint32_t responseLength,
                             uint32_t timeoutMs);

/// Fails for an unknown message, a buffer that is not exactly one message, or too small a record.
int umo_client_message_decode(umo_client_type client, umo_idl_message_type type, uint32_t messageId,
                              const void* buffer, uint32_t length, void* record,
                              uint32_t recordSize);

/// Ends a client or a notifier. Waits for a callback of the handle that is running on another
/// thread, and none runs afterwards.
int umo_client_release(umo_client_type handle);
