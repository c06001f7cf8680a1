#include "modem/UmoHandle.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"

void UmoOutcome::logModemError(VekLogModule logModule) const {
    if (refused()) {
        VEK_RELEASE_LOG(VEK_LOG_ERROR, logModule, " result %d error %d", result, error);
    }
}

int UmoHandle::openNotifier(const umo_idl_service_object* service, umo_client_notify_cb callback,
                            void* cookie) {
    reset();
    // A notifier that could not be created shows in the registration's result.
    umo_client_notifier_init(service, &mSignal, &mHandle);
    return umo_client_register_notify_cb(mHandle, callback, cookie);
}

int UmoHandle::openClient(const umo_service_info& info, const umo_idl_service_object* service,
                          umo_client_ind_cb callback, void* cookie) {
    reset();
    umo_client_type client = UMO_NO_HANDLE;
    const int result = umo_client_init(&info, service, callback, cookie, &mSignal, &client);
    if (result == UMO_NO_ERR) {
        mHandle = client;
    }
    return result;
}

void UmoHandle::reset() {
    if (isOpen()) {
        umo_client_release(std::exchange(mHandle, UMO_NO_HANDLE));
    }
    mSignal = {};
}

UmoOutcome UmoHandle::sendBytes(uint32_t messageId, std::span<const std::byte> request,
                                std::span<std::byte> response, uint32_t timeoutMs) const {
    umo_response_type_v01 head{};
    if (response.size() < sizeof head) {
        return {UMO_PARAM_ERR, toInt(head.result), toInt(head.error)};
    }
    std::fill(response.begin(), response.end(), std::byte{});
    const int retVal = umo_client_send_msg_sync(
        mHandle, messageId, request.data(), static_cast<uint32_t>(request.size()), response.data(),
        static_cast<uint32_t>(response.size()), timeoutMs);
    memcpy(&head, response.data(), sizeof head);
    return {retVal, toInt(head.result), toInt(head.error)};
}
