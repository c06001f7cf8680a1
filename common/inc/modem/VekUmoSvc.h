#pragma once

#include <utility>

#include "modem/ListenerSlot.h"
#include "modem/UmoHandle.h"
#include "runtime/EventDispatcher.h"
#include "runtime/LoopSignal.h"

enum SvcUpEvent : int32_t {
    SVC_UP_EVENT = 0,  ///< No payload.
};

/// The base of every client of a modem service. It waits for the service, brings the news over to
/// its loop, and lets the subclass create its client there. Only that loop's thread may use it.
///
/// A subclass whose library callbacks use its own members resets `mClient` first thing in its
/// destructor, because those members go before the base does.
class VekUmoSvc : public EventDispatcher<SvcUpEvent> {
public:
    /// Starts waiting for the service.
    VekUmoSvc(const umo_idl_service_object* serviceObject, VekCom& com);
    virtual ~VekUmoSvc() = default;

    VekUmoSvc(const VekUmoSvc&) = delete;
    VekUmoSvc& operator=(const VekUmoSvc&) = delete;

    /// The service is up: opens `mClient`, then binds and registers as the service needs.
    virtual void svcUp() = 0;

    /// The modem has restarted: releases the client. An override that wants the service back goes
    /// on to registerForUmoSvcUp().
    virtual void modemDown();

    /// A raw request, answered through the response listener: here always as not supported.
    virtual void sendRequest(uint32_t messageId, std::vector<uint8_t>& payload,
                             SubscriptionType subscription, uint32_t instance,
                             const std::string& ifname, void* cookie);

    /// Names who is to hear of a modem restart and see to it that modemDown() follows. `callback`
    /// becomes the error callback of every client that svcUp() opens, once svcUp() returns unless
    /// it has called watchClient(). When the service goes down before there is a client to break,
    /// it is called on the loop's thread, after svcUp().
    void watchForRestart(umo_client_error_cb callback, void* cookie);

    /// Registering replaces the listener; releasing any other than the one held changes nothing.
    void registerRespListener(UmoResponseListener listener);
    void releaseRespListener(const UmoResponseListener& listener);
    void registerIndListener(UmoIndicationListener listener);
    void releaseIndListener(const UmoIndicationListener& listener);

    /// The notifier's callback, on the library's thread; `cookie` is the VekUmoSvc.
    static void vekUmoNotifyCb(umo_client_type notifier, const umo_idl_service_object* service,
                               umo_client_notify_event_type event, void* cookie);
    /// The read callback of the service-up signal; `data` is the VekUmoSvc.
    static void handleSvcUp(int fd, void* data);

protected:
    /// What a subclass logs when createClient() has nothing to do.
    struct ClientTexts {
        const char* noService;
        const char* alreadyPresent;
    };

    /// Waits for the service, in place of any earlier wait.
    void registerForUmoSvcUp();

    /// The usual first steps of svcUp(): finds the service and opens `mClient` unless it is open.
    /// True only when there is a new client; otherwise the reason has been logged.
    bool createClient(const ClientTexts& texts, umo_client_ind_cb callback = nullptr,
                      void* cookie = nullptr);

    /// True when there is a client; otherwise logs `downText` as an error.
    bool isServiceUp(const char* downText) const;

    /// Sends a request and says which way it ended, each place in its own words: `notSent` is
    /// given the outcome when the library got no answer (its `retVal` says why), `refused` when
    /// the modem said no (its `result` and `error` say why), and `done` is called, and may read
    /// `response`, when the request was carried out. True in that last case only.
    template <typename Request, UmoResponseRecord Response, typename NotSent, typename Refused,
              typename Done>
    bool exchange(uint32_t messageId, const Request& request, Response& response,
                  uint32_t timeoutMs, NotSent&& notSent, Refused&& refused, Done&& done) const {
        const UmoOutcome outcome = mClient.send(messageId, request, response, timeoutMs);
        if (!outcome.sent()) {
            notSent(outcome);
        } else if (!outcome.done()) {
            refused(outcome);
        } else {
            done();
        }
        return outcome.done();
    }

    /// For a request whose response is nothing but its head.
    template <typename Request, typename NotSent, typename Refused, typename Done>
    bool exchange(uint32_t messageId, const Request& request, uint32_t timeoutMs, NotSent&& notSent,
                  Refused&& refused, Done&& done) const {
        umo_plain_resp_msg_v01 response{};
        return exchange(messageId, request, response, timeoutMs, std::forward<NotSent>(notSent),
                        std::forward<Refused>(refused), std::forward<Done>(done));
    }

    /// For a svcUp() that wants to say when its client begins to tell of a restart: registers the
    /// callback of watchForRestart() on `mClient` now, in place of after svcUp(), and returns the
    /// library's result.
    int watchClient();

    const umo_idl_service_object* const mServiceObject;
    UmoHandle mClient;
    ListenerSlot<android::sp<UmoResponse>> mRespListener;

private:
    void startClient(const umo_service_info& service);
    bool isStillUp(const umo_service_info& service) const;

    ListenerSlot<android::sp<UmoIndication>> mIndListener;
    umo_client_error_cb mRestartCallback = nullptr;
    void* mRestartCookie = nullptr;
    /// Whether the svcUp() under way has called watchClient().
    bool mClientWatched = false;
    LoopSignal mSvcUpSignal;
    /// After the signal that it raises, so that it goes first.
    UmoHandle mNotifier;
};
