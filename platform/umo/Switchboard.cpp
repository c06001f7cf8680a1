#include "umo/Switchboard.h"

#include <chrono>
#include <memory>
#include <utility>

namespace standin {

Switchboard& Switchboard::instance() {
    static Switchboard& switchboard = *new Switchboard;
    return switchboard;
}

umo_client_type Switchboard::openNotifier(const umo_idl_service_object& service) {
    const Lock lock(mMutex);
    mNotifiers.emplace(++mLastHandle, Notifier{&service, {}});
    return mLastHandle;
}

int Switchboard::setNotifyCallback(umo_client_type notifier, umo_client_notify_cb callback,
                                   void* cookie) {
    const Lock lock(mMutex);
    const auto entry = mNotifiers.find(notifier);
    if (entry == mNotifiers.end()) {
        return UMO_INVALID_HANDLE_ERR;
    }
    entry->second.onService = {callback, cookie};
    if (mServices.contains(entry->second.service->service_id)) {
        reportServiceUp(notifier, entry->second);
    }
    return UMO_NO_ERR;
}

std::optional<umo_service_info> Switchboard::find(uint32_t serviceId) {
    const Lock lock(mMutex);
    const auto entry = mServices.find(serviceId);
    return entry != mServices.end() ? std::optional(entry->second.info) : std::nullopt;
}

int Switchboard::openClient(const umo_service_info& info, const umo_idl_service_object& service,
                            umo_client_ind_cb callback, void* cookie, umo_client_type& client) {
    Lock lock(mMutex);
    if (!isUp(info)) {
        return UMO_SERVICE_DOWN_ERR;
    }
    UmoServer& server = *mServices.at(info.service_id).server;
    bool accepted = false;
    callServer(lock, server, [&] { accepted = server.acceptsClient(); });
    if (!isUp(info)) {
        return UMO_SERVICE_DOWN_ERR;
    }
    if (!accepted) {
        return UMO_CLIENT_REFUSED_ERR;
    }
    client = ++mLastHandle;
    mClients.emplace(client, Client{&service, {callback, cookie}, {}});
    return UMO_NO_ERR;
}

int Switchboard::setErrorCallback(umo_client_type client, umo_client_error_cb callback,
                                  void* cookie) {
    const Lock lock(mMutex);
    const auto entry = mClients.find(client);
    if (entry == mClients.end()) {
        return UMO_INVALID_HANDLE_ERR;
    }
    entry->second.onError = {callback, cookie};
    if (entry->second.isBroken) {
        reportBreak(client, entry->second);
    }
    return UMO_NO_ERR;
}

int Switchboard::send(UmoRequest request, std::vector<uint8_t>& response) {
    const umo_client_type client = request.client;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
    // Shared, because the modem may answer long after the sender has given up.
    const auto answer = std::make_shared<std::optional<Answer>>();
    request.answer = [this, answer](int returnValue, std::vector<uint8_t> bytes) {
        const Lock lock(mMutex);
        *answer = Answer{returnValue, std::move(bytes)};
        mChanged.notify_all();
    };

    Lock lock(mMutex);
    if (!isWorking(client)) {
        return mClients.contains(client) ? UMO_SERVICE_DOWN_ERR : UMO_INVALID_HANDLE_ERR;
    }
    UmoServer& server = *mServices.at(mClients.at(client).service->service_id).server;
    callServer(lock, server, [&] { server.serve(std::move(request)); });
    mChanged.wait_until(lock, deadline, [&] { return answer->has_value() || !isWorking(client); });
    if (!answer->has_value()) {
        return isWorking(client) ? UMO_TIMEOUT_ERR : UMO_SERVICE_DOWN_ERR;
    }
    response = std::move((*answer)->response);
    return (*answer)->returnValue;
}

const umo_idl_service_object* Switchboard::serviceOf(umo_client_type client) {
    const Lock lock(mMutex);
    const auto entry = mClients.find(client);
    return entry != mClients.end() ? entry->second.service : nullptr;
}

int Switchboard::release(umo_client_type handle) {
    Lock lock(mMutex);
    if (mClients.erase(handle) + mNotifiers.erase(handle) == 0) {
        return UMO_INVALID_HANDLE_ERR;
    }
    mChanged.notify_all();
    if (!mCallbackThread.isCurrent()) {
        mChanged.wait(lock, [&] { return mHandleInCallback != handle; });
    }
    return UMO_NO_ERR;
}

void Switchboard::publish(uint32_t serviceId, UmoServer& server) {
    const Lock lock(mMutex);
    if (!mServices.emplace(serviceId, Service{&server, {serviceId, ++mLastInstance}}).second) {
        return;
    }
    for (const auto& [handle, notifier] : mNotifiers) {
        if (notifier.service->service_id == serviceId) {
            reportServiceUp(handle, notifier);
        }
    }
}

void Switchboard::withdraw(const std::vector<uint32_t>& serviceIds) {
    const Lock lock(mMutex);
    for (const uint32_t serviceId : serviceIds) {
        mServices.erase(serviceId);
    }
    for (auto& [handle, client] : mClients) {
        if (!mServices.contains(client.service->service_id)) {
            client.isBroken = true;
            reportBreak(handle, client);
        }
    }
    mChanged.notify_all();
}

void Switchboard::awaitIdle(const UmoServer& server) {
    Lock lock(mMutex);
    mChanged.wait(lock, [&] { return !mBusyServers.contains(&server); });
}

std::vector<umo_client_type> Switchboard::clientsOf(uint32_t serviceId) {
    const Lock lock(mMutex);
    std::vector<umo_client_type> handles;
    for (const auto& [handle, client] : mClients) {
        if (client.service->service_id == serviceId && !client.isBroken) {
            handles.push_back(handle);
        }
    }
    return handles;
}

bool Switchboard::indicate(umo_client_type client, uint32_t messageId, std::vector<uint8_t> bytes) {
    const Lock lock(mMutex);
    if (!isWorking(client) || mClients.at(client).onIndication.function == nullptr) {
        return false;
    }
    callBack(client, [client, messageId, bytes = std::move(bytes),
                      callback = mClients.at(client).onIndication] {
        callback.function(client, messageId, bytes.data(), static_cast<uint32_t>(bytes.size()),
                          callback.cookie);
    });
    return true;
}

void Switchboard::awaitCallbacks() {
    mCallbackThread.call([] {});
}

size_t Switchboard::handleCount() {
    const Lock lock(mMutex);
    return mClients.size() + mNotifiers.size();
}

bool Switchboard::isUp(const umo_service_info& info) const {
    const auto entry = mServices.find(info.service_id);
    return entry != mServices.end() && entry->second.info == info;
}

bool Switchboard::isWorking(umo_client_type client) const {
    const auto entry = mClients.find(client);
    return entry != mClients.end() && !entry->second.isBroken;
}

void Switchboard::callServer(Lock& lock, UmoServer& server, const std::function<void()>& call) {
    const auto entry = mBusyServers.insert(&server);
    lock.unlock();
    call();
    lock.lock();
    mBusyServers.erase(entry);
    mChanged.notify_all();
}

void Switchboard::callBack(umo_client_type handle, std::function<void()> call) {
    mCallbackThread.post([this, handle, call = std::move(call)] {
        Lock lock(mMutex);
        if (!mClients.contains(handle) && !mNotifiers.contains(handle)) {
            return;
        }
        mHandleInCallback = handle;
        lock.unlock();
        call();
        lock.lock();
        mHandleInCallback = UMO_NO_HANDLE;
        mChanged.notify_all();
    });
}

void Switchboard::reportServiceUp(umo_client_type handle, const Notifier& notifier) {
    if (notifier.onService.function != nullptr) {
        callBack(handle, [handle, notifier] {
            notifier.onService.function(handle, notifier.service, UMO_CLIENT_SERVICE_COUNT_INC,
                                        notifier.onService.cookie);
        });
    }
}

void Switchboard::reportBreak(umo_client_type handle, Client& client) {
    if (client.onError.function != nullptr && !std::exchange(client.wasToldOfBreak, true)) {
        callBack(handle, [handle, callback = client.onError] {
            callback.function(handle, UMO_SERVICE_DOWN_ERR, callback.cookie);
        });
    }
}

}  // namespace standin
