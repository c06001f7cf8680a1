#pragma once

#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "sim/device/Inbox.h"
#include "sim/modem/Bytes.h"
#include "umo/StandIn.h"

namespace sim {

struct ModemRequest {
    uint32_t messageId;
    Bytes bytes;
    /// What the client was bound to when the request arrived.
    std::optional<uint32_t> subscription;
    umo_client_type client;
    uint32_t timeoutMs;
};

/// The ways in which a request can go wrong. It then has no effect on the service.
enum class ModemFault {
    /// The library returns UMO_SERVICE_ERR, with a failing result in the response.
    ERROR_RETURN,
    /// The library returns 0, with a failing result in the response.
    FAILING_RESULT,
    /// The sender waits for its whole time-out.
    NO_ANSWER,
    /// The sender is told of a time-out without having to wait for it.
    TIME_OUT,
};

/// What every service of the simulated modem can do: come and go, record, misbehave and indicate.
/// A subclass adds what its requests mean. Any thread.
class ModemService : private standin::UmoServer {
public:
    static constexpr uint32_t kAnyMessage = std::numeric_limits<uint32_t>::max();

    explicit ModemService(const umo_idl_service_object& service);
    ~ModemService() override;

    void start();
    /// Breaks the clients and forgets what they set up. Faults stay in force.
    void stop() { stopTogether({this}); }
    static void stopTogether(const std::vector<ModemService*>& services);
    /// Returns when no request is being served any more. It must come between stop() and the
    /// destruction of a subclass whose clients run on other threads.
    void awaitIdle() const;

    /// Takes the oldest request for `messageId`, waiting if need be, and drops those before it.
    std::optional<ModemRequest> nextRequest(uint32_t messageId, Duration patience = kPatience);

    size_t clientCount() const;
    /// Whether a client is bound to `subscription` now.
    bool isBound(uint32_t subscription) const;

    /// Indicates to every client that takes indications, or only to those bound to `subscription`.
    /// Answers how many that were.
    size_t indicate(uint32_t messageId, const Bytes& bytes,
                    std::optional<uint32_t> subscription = std::nullopt);
    static bool indicateTo(umo_client_type client, uint32_t messageId, Bytes bytes);

    // Misbehaviour, which lasts until heal().

    /// `messageId` may be kAnyMessage.
    void fail(uint32_t messageId, ModemFault fault,
              umo_error_type_v01 error = UMO_ERR_INTERNAL_V01);
    /// Gives `response`, head included, in place of the service's own.
    void answerWith(uint32_t messageId, Bytes response);
    /// Records requests, but leaves them waiting.
    void stall();
    void refuseClients();
    /// Ends all of the above, and serves the requests that were left waiting.
    void heal();

    /// Runs `action` once, in the middle of the creation of the next client.
    void duringNextClientInit(std::function<void()> action);

    /// Every request, the failed ones too. It is put here after it has had its effect and before
    /// its sender goes on; a stalled one when it arrives.
    Inbox<ModemRequest> requests;

protected:
    /// The response to `request`, head included; what it lacks is zero, so an empty one says done.
    /// Called with the lock held, under which it may bind and indicate.
    virtual Bytes answer(const ModemRequest& request) = 0;

    /// The service has gone down: drops what a restart would lose. Called with the lock held.
    virtual void forget() {}

    /// A response with a failing result.
    static Bytes refusal(umo_error_type_v01 error);

    /// False once `client` is released or broken.
    bool isClient(umo_client_type client) const;

    /// Binds `client`, or unbinds it.
    void bind(umo_client_type client, std::optional<uint32_t> subscription);

    /// Guards the subclass's state as well.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const {
        return std::unique_lock(mMutex);
    }

private:
    struct Reply {
        int returnValue;
        Bytes response;
    };

    bool acceptsClient() override;
    void serve(standin::UmoRequest request) override;

    std::optional<uint32_t> subscriptionOf(umo_client_type client) const;
    ModemRequest describe(const standin::UmoRequest& request) const;
    /// Nothing when the request is to stay unanswered.
    std::optional<Reply> replyTo(const ModemRequest& request);

    const uint32_t mServiceId;

    mutable std::recursive_mutex mMutex;
    std::map<umo_client_type, uint32_t> mSubscriptions;
    /// By message: the reply that takes the place of the service's own.
    std::map<uint32_t, std::optional<Reply>> mForcedReplies;
    bool mStalled = false;
    std::vector<standin::UmoRequest> mWaiting;
    bool mRefusesClients = false;
    std::function<void()> mDuringClientInit;
};

}  // namespace sim
