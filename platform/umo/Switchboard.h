#pragma once

#include <map>
#include <optional>
#include <set>

#include "thread/WorkThread.h"
#include "umo/StandIn.h"

namespace standin {

/// The inside of the client library, between its callers and the modem: which services are up and
/// which handles are open. No server and no callback is called with its lock held.
class Switchboard {
public:
    static Switchboard& instance();

    // The callers' side; the results are the library's.

    umo_client_type openNotifier(const umo_idl_service_object& service);
    int setNotifyCallback(umo_client_type notifier, umo_client_notify_cb callback, void* cookie);
    std::optional<umo_service_info> find(uint32_t serviceId);
    int openClient(const umo_service_info& info, const umo_idl_service_object& service,
                   umo_client_ind_cb callback, void* cookie, umo_client_type& client);
    int setErrorCallback(umo_client_type client, umo_client_error_cb callback, void* cookie);
    int send(UmoRequest request, std::vector<uint8_t>& response);
    /// Null for anything but a client that has not been released.
    const umo_idl_service_object* serviceOf(umo_client_type client);
    int release(umo_client_type handle);

    // The modem's side.

    void publish(uint32_t serviceId, UmoServer& server);
    void withdraw(const std::vector<uint32_t>& serviceIds);
    void awaitIdle(const UmoServer& server);
    std::vector<umo_client_type> clientsOf(uint32_t serviceId);
    bool indicate(umo_client_type client, uint32_t messageId, std::vector<uint8_t> bytes);
    void awaitCallbacks();
    size_t handleCount();

private:
    using Lock = std::unique_lock<std::mutex>;

    template <typename Function>
    struct Callback {
        Function function = nullptr;
        void* cookie = nullptr;
    };

    struct Service {
        UmoServer* server;
        umo_service_info info;
    };

    struct Notifier {
        const umo_idl_service_object* service;
        Callback<umo_client_notify_cb> onService;
    };

    struct Client {
        const umo_idl_service_object* service;
        Callback<umo_client_ind_cb> onIndication;
        Callback<umo_client_error_cb> onError;
        bool isBroken = false;
        bool wasToldOfBreak = false;
    };

    struct Answer {
        int returnValue;
        std::vector<uint8_t> response;
    };

    bool isUp(const umo_service_info& info) const;
    bool isWorking(umo_client_type client) const;
    /// Lets go of `lock` for the time of `call`.
    void callServer(Lock& lock, UmoServer& server, const std::function<void()>& call);

    /// Queues `call`, which is dropped if `handle` is released before its turn.
    void callBack(umo_client_type handle, std::function<void()> call);
    void reportServiceUp(umo_client_type handle, const Notifier& notifier);
    void reportBreak(umo_client_type handle, Client& client);

    WorkThread mCallbackThread{"umo"};

    std::mutex mMutex;
    /// Any change that someone may be waiting for.
    std::condition_variable mChanged;
    std::map<uint32_t, Service> mServices;
    std::map<umo_client_type, Notifier> mNotifiers;
    std::map<umo_client_type, Client> mClients;
    umo_client_type mLastHandle = UMO_NO_HANDLE;
    uint32_t mLastInstance = 0;
    umo_client_type mHandleInCallback = UMO_NO_HANDLE;
    /// One entry for each call that is under way.
    std::multiset<const UmoServer*> mBusyServers;
};

}  // namespace standin
