#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "modem/VekUmoSvc.h"
#include "services/rcs/SerialWorker.h"
#include "services/rcs/comHandler.h"

enum class ServiceStatus {
    SERVICE_FOUND = 0,
    UP_WITH_CARRIER_CONFIG = 1,
    UP_WITHOUT_CARRIER_CONFIG = 2,
    MODEM_DOWN = 3,
};

/// Holds one record of the service; the message id that goes with it tells which.
using RecordBuffer = std::vector<std::byte>;

/// A set request, or a get message and the buffer for its response.
struct rcs_settings_data_s {
    int msgId = 0;
    RecordBuffer buffer;
};

/// One document to upload.
struct configData_s {
    std::vector<uint8_t> document;
    bool gzipped;
    uint8_t token;
    int subId;
};

/// What the library's thread hands to the second loop.
struct imssCallbackData_s {
    enum class Type : uint32_t { MODEM_DOWN = 1, INDICATION = 2 };

    Type type;
    uint32_t msgId = 0;
    RecordBuffer decodedData{};
    /// For MODEM_DOWN: the client that broke, if there was one.
    umo_client_type brokenClient = UMO_NO_HANDLE;
};

/// Answers a request through `cb`, unless the request came without one.
template <typename Callback, typename... Args>
void answerIfAsked(const Callback& cb, Args... args) {
    if (cb) {
        cb(args...);
    }
}

/// The client of the modem's IMS settings service. It is built before the second loop runs, and
/// from then on only that loop's thread may use it.
///
/// Requests run on a worker, one at a time and in the order made. Each upload, set and get is
/// answered exactly once, on the worker or on the loop.
class VekUmoSettings : public VekUmoSvc, public comHandler<imssCallbackData_s> {
public:
    using StatusListener = std::function<void(ServiceStatus)>;
    using ResultCallback = std::function<void(bool succeeded)>;
    /// The record is valid only during the call, and null after a failure.
    using RecordCallback = std::function<void(int id, void* record)>;

    static constexpr int kSubscriptionCount = 2;
    static constexpr int kNoSubscription = -1;

    static constexpr bool isSubscription(int subId) {
        return subId >= 0 && subId < kSubscriptionCount;
    }

    /// Who a change listener belongs to: the client that registered it, which alone may deregister
    /// it, and the callback whose death ends it.
    struct ListenerOwner {
        uint64_t client = 0;
        uint64_t callback = 0;
        /// False for a registration whose callback can only answer a refusal.
        bool keepsListener = true;
    };

    VekUmoSettings(VekCom& com, VekTimer& timer);
    /// Fails the requests that wait for the worker, and waits for the one under way.
    ~VekUmoSettings() override;

    /// Replaces any earlier listener.
    void registerServiceStatusListener(StatusListener listener);
    void deRegisterServiceStatusListener();

    /// Gives the subscription a client unless it has one; until then, and again after a modem
    /// restart, its requests fail. Blocks for the modem's answer.
    bool subscribeToSub(int subId);

    /// An upload that the modem has taken is answered by its verdict, however long that takes.
    bool sendRcsConfig(ResultCallback cb, int subId, std::vector<uint8_t> document, bool gzipped);
    bool sendRcsSettings(ResultCallback cb, int subId, int msgId, RecordBuffer request);
    /// `cb` gets `msgId` and the response.
    bool receiveRcsSettings(RecordCallback cb, int subId, int msgId, RecordBuffer response);

    /// `cb` gets `settingsId` and each change indication, of either subscription, until the modem
    /// goes down. A group has one listener: when there is one already, or `owner` keeps none, `cb`
    /// is dropped.
    bool registerForRcsSettingsUpdate(RecordCallback cb, int subId, int settingsId,
                                      ListenerOwner owner);
    /// False, and nothing changes, when the group has no listener of `client`'s. The modem goes on
    /// indicating.
    bool deregisterForRcsSettingsUpdate(int settingsId, uint64_t client);
    /// Drops the listeners whose callback has died.
    void dropListenersOf(uint64_t callback);

    void svcUp() override;
    void modemDown() override;
    void handleEvent(imssCallbackData_s& record) override;

    /// On the library's thread; `cookie` is the VekUmoSettings.
    static void umoErrorCb(umo_client_type client, int error, void* cookie);
    static void umoImsSettingsSvcIndCb(umo_client_type client, uint32_t msgId, const void* buffer,
                                       uint32_t length, void* cookie);

private:
    class imssClient;

    /// A request keeps the client that its subscription had when it was made, so it can never
    /// reach the modem through a later one. Null when there was none.
    using Client = std::shared_ptr<imssClient>;
    /// Its address tells an upload from a later one under the same token.
    using Upload = std::shared_ptr<const configData_s>;

    struct ChangeListener {
        RecordCallback cb;
        ListenerOwner owner;
    };

    struct UnansweredUpload {
        ResultCallback cb;
        std::weak_ptr<const configData_s> upload;
    };

    void report(ServiceStatus status) const;
    bool readCarrierConfigFlag() const;
    /// Lets go of everything that belongs to one life of the modem, but for the main client.
    void forgetModem();
    void retireClients();
    Client clientOf(int subId) const;

    void processUmoInd(uint32_t msgId, void* record);
    void processVerdict(const void* record);

    /// Takes the token's callback, if there is one and, where `only` is given, it is that upload's.
    /// Any thread.
    ResultCallback takeUploadCallback(uint8_t token, const Upload& only = nullptr);
    void failUnansweredUploads();

    // On the worker.
    void SendConfigOnThread(const Client& client, const Upload& upload);
    static void SendSettingOnThread(const Client& client, int subId,
                                    const rcs_settings_data_s& request, const ResultCallback& cb);
    static void ReceiveSettingOnThread(const Client& client, int subId,
                                       rcs_settings_data_s& request, const RecordCallback& cb);
    static void UpdateSettingOnThread(const Client& client, int subId, int settingsId);

    std::array<Client, kSubscriptionCount> mSubscriptionClients;
    StatusListener mStatusListener;
    /// By settings id.
    std::map<int, ChangeListener> mChangeListeners;
    /// It counts on through restarts, so that a late verdict finds no newer upload to answer.
    uint8_t mNextToken = 0;

    /// Guards the map, whose key is the token.
    std::mutex mUploadsMutex;
    std::map<uint8_t, UnansweredUpload> mUnansweredUploads;

    /// Last, because its jobs use what is above.
    SerialWorker mWorker;
};
