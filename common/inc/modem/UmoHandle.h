#pragma once

#include <span>
#include <type_traits>

#include "runtime/VekLog.h"
#include "umo/UmoClient.h"

inline constexpr uint32_t kUmoTimeoutMs = 1000;
/// For the requests over which the modem is known to take its time.
inline constexpr uint32_t kUmoLongTimeoutMs = 10000;

/// A record that starts with the head of every response.
template <typename Record>
concept UmoResponseRecord = std::is_same_v<decltype(Record::resp), umo_response_type_v01>;

/// The bytes of `record`, which can be written unless the record is constant.
template <typename Record>
auto spanOf(Record& record) {
    if constexpr (std::is_const_v<Record>) {
        return std::as_bytes(std::span(&record, 1));
    } else {
        return std::as_writable_bytes(std::span(&record, 1));
    }
}

/// How an exchange with the modem ended: the library's return value and the response's head.
struct UmoOutcome {
    /// The library reported no failure. The modem may still have refused.
    bool sent() const { return retVal == UMO_NO_ERR; }
    bool done() const { return sent() && result == UMO_RESULT_SUCCESS_V01; }
    /// The modem itself said no, so `result` and `error` tell why.
    bool refused() const { return retVal == UMO_SERVICE_ERR || (sent() && !done()); }

    /// Logs " result %d error %d" when the modem refused.
    void logModemError(VekLogModule logModule) const;

    int retVal;
    int result;
    int error;
};

/// Owns a client or a notifier of the modem's client library. Once it is reset or destroyed, none
/// of its callbacks is running and none will run.
///
/// Any thread may send and decode, as long as no other thread opens or resets the handle.
class UmoHandle {
public:
    UmoHandle() = default;
    ~UmoHandle() { reset(); }

    UmoHandle(const UmoHandle&) = delete;
    UmoHandle& operator=(const UmoHandle&) = delete;

    /// Both release what was held before, and return the library's result.
    int openNotifier(const umo_idl_service_object* service, umo_client_notify_cb callback,
                     void* cookie);
    int openClient(const umo_service_info& info, const umo_idl_service_object* service,
                   umo_client_ind_cb callback = nullptr, void* cookie = nullptr);

    void reset();

    umo_client_type get() const { return mHandle; }
    bool isOpen() const { return mHandle != UMO_NO_HANDLE; }

    /// Blocks until the answer or the time-out; fails at once when the handle is not open.
    template <typename Request, UmoResponseRecord Response>
    UmoOutcome send(uint32_t messageId, const Request& request, Response& response,
                    uint32_t timeoutMs = kUmoTimeoutMs) const {
        static_assert(std::is_trivially_copyable_v<Request> && !std::is_pointer_v<Request>);
        static_assert(offsetof(Response, resp) == 0);
        return sendBytes(messageId, spanOf(request), spanOf(response), timeoutMs);
    }

    /// For a request whose response is nothing but its head.
    template <typename Request>
    UmoOutcome send(uint32_t messageId, const Request& request,
                    uint32_t timeoutMs = kUmoTimeoutMs) const {
        umo_plain_resp_msg_v01 response{};
        return send(messageId, request, response, timeoutMs);
    }

    /// For records whose type is known only at run time. `response` is zeroed first.
    UmoOutcome sendBytes(uint32_t messageId, std::span<const std::byte> request,
                         std::span<std::byte> response, uint32_t timeoutMs = kUmoTimeoutMs) const;

private:
    umo_client_type mHandle = UMO_NO_HANDLE;
    umo_client_os_params mSignal{};
};
