#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "factory/Creatable.h"
#include "modem/VekUmo.h"
#include "packages/DynamicDds.h"
#include "runtime/VekTimer.h"
#include "services/HalUtilBase.h"
#include "services/PendingCallbacks.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

/// Switches the modem's automatic choice of the default-data SIM, and keeps the applications' SIM
/// preferences in it. The modem's results do not say which request they answer, so requests are
/// carried out strictly one at a time, each under a timer.
///
/// Built and destroyed on the main thread, and it must outlive its clients. Requests run, and
/// clients are called, on the main loop.
class SubManagerImpl : public hal::factory::Creatable, public HalUtilBase {
public:
    /// The preferences of all applications, and how far their exchange with the modem has come.
    struct AppPreferences {
        /// New names start out without carriers and with priority 0.
        void addAppNames(const std::vector<std::string>& names);
        std::vector<std::string> getAppNames() const;

        /// Takes over the preferences and none of the progress.
        void copyFrom(const AppPreferences& other);

        /// Each name counts once.
        void ackPreference(const std::string& name);
        bool isFullyAcked() const { return acked.size() == apps.size(); }

        std::map<std::string, AppPreference> apps;
        uint32_t fragmentCount = 0;
        std::set<std::string> acked;
    };

    SubManagerImpl(VekCom& com, VekUmo& umo, VekTimer& timer);
    ~SubManagerImpl() override;

    sp<IBase> createInstance(const hal::factory::Params& params) override;

    /// Each checks and queues a request. Any callback may be empty. HIDL thread.
    StatusCode setDynamicSubscriptionChange(const sp<ISubscriptionManager>& manager, bool enable);
    StatusCode setAppPreferences(const sp<ISubscriptionManager>& manager,
                                 const hidl_vec<SubscriptionConfig>& preferences,
                                 const sp<ISetAppPreferencesCallback>& callback);
    StatusCode getAppPreferences(const sp<ISubscriptionManager>& manager,
                                 const sp<IGetAppPreferencesCallback>& callback);
    StatusCode clearAppPreferences(const sp<ISubscriptionManager>& manager);
    StatusCode registerForDynamicSubChanges(const sp<ISubscriptionManager>& manager,
                                            const sp<IDddsCallback>& callback);

    /// Any thread.
    void enqueueEvent(std::unique_ptr<HalBaseEvent> event);

    /// The main loop's callbacks; `data` is the core.
    static void handleEvents(int fd, void* data);
    static void handleNextEvent(int fd, void* data);
    static int timerExpireCallback(void* data);

private:
    enum EventType : uint32_t {
        SET_DYNAMIC_SUB_CHANGE = 1,
        SET_APP_PREFERENCES = 2,
        GET_APP_PREFERENCES = 3,
        CLEAR_APP_PREFERENCES = 4,
        REG_FOR_DYNAMIC_SUB_CHANGES = 5,
        RESTORE_APP_PREFERENCES = 6,
    };

    template <uint32_t Type>
    struct Event;
    template <uint32_t Type>
    struct ApplyEvent;
    struct SetDynamicSubChangeEvent;
    struct SetAppPreferencesEvent;
    struct GetAppPreferencesEvent;
    struct ClearAppPreferencesEvent;
    struct RegForDynamicSubChangesEvent;
    struct RestoreAppPreferencesEvent;

    class CallbackDeathRecipient : public hidl_death_recipient {
    public:
        enum class Kind : uint32_t { REQUEST = 1, SUBSCRIBER = 2 };

        CallbackDeathRecipient(SubManagerImpl& impl, Kind kind) : mImpl(impl), mKind(kind) {}

        void serviceDied(uint64_t cookie, const wp<IBase>& who) override;

    private:
        SubManagerImpl& mImpl;
        const Kind mKind;
    };

    // What the core has registered with the modem interface, from construction to destruction.
    void init();
    void deinit();

    bool isFeatureOn() const;
    void dsdServiceUpCb();
    /// Nothing is undone: the event in progress ends by its timer, the result listeners outlast a
    /// restart, and the feature flag says what the modem is to be told afterwards.
    void dsdServiceDownCb() {}

    // The queue. An event is gone when one of the last four returns.
    /// Either signal, a new request or the end of one, starts the next event if none is running;
    /// logs `whenNull` if `data` is no core.
    static void startFromLoop(int fd, void* data, const char* whenNull);
    void startNextEvent();
    static void handleEvent(SubManagerImpl* self, HalBaseEvent* event);
    void startTimer();
    void stopTimer();
    void endSet(const SetAppPreferencesEvent& event, StatusCode status, const std::string& reason);
    void endGet(const GetAppPreferencesEvent& event, StatusCode status);
    void eventComplete();
    void eventCompleteAndStartRestore(std::unique_ptr<HalBaseEvent> restore);

    /// The event in progress if it is a `Wanted`, or null.
    template <typename Wanted>
    Wanted* current() const;

    // The first step of each event.
    void start(const SetDynamicSubChangeEvent& event);
    void start(const SetAppPreferencesEvent& event);
    void start(const GetAppPreferencesEvent& event);
    void start(const ClearAppPreferencesEvent& event);
    void start(const RegForDynamicSubChangesEvent& event);
    void start(const RestoreAppPreferencesEvent& event);

    // The modem's results, and the steps that follow them.
    void processClearAppPreferences(bool succeeded);
    void processGetAppList(const sp<AppList>& list);
    void processConfigAppPreference(const sp<ConfigResult>& result);
    void configure(SetAppPreferencesEvent& event);
    void configure(RestoreAppPreferencesEvent& event);
    void countResult(SetAppPreferencesEvent& event, const ConfigResult& result);
    void countResult(RestoreAppPreferencesEvent& event, const ConfigResult& result);
    bool readPreferences(AppPreferences& preferences);

    // The clients. A Set or a Get is answered exactly once, as it ends.
    void notifySetAppPreferences(const SetAppPreferencesEvent& event, StatusCode status,
                                 const std::string& reason);
    void notifyGetAppPreferences(const GetAppPreferencesEvent& event, StatusCode status);
    void notifyDynamicDDSSwitchChange(bool enable) const;
    void processCurrentDDS(SubscriptionType subscription);
    void addSubscriber(const sp<IDddsCallback>& subscriber);
    void removeSubscriber(uint64_t cookie);
    /// A copy, so that subscribers are called outside the lock.
    std::map<uint64_t, sp<IDddsCallback>> getSubscribers() const;

    VekUmo& mUmo;
    VekTimer& mTimer;

    EventQueue mEvents;
    /// Starts the next event from the loop, rather than from deep inside the one that has ended.
    const LoopSignal mNextSignal;
    /// Goes before everything that is queued.
    std::unique_ptr<HalBaseEvent> mPendingRestore;
    /// The event that has started and not ended, the only one that the modem's results reach.
    std::unique_ptr<HalBaseEvent> mCurrent;
    int mTimerId = VekTimer::kNoTimer;
    /// What the last successful Get read, and a Restore puts back.
    AppPreferences mRestoreCopy;

    PendingCallbacks mPendingCallbacks;
    const sp<CallbackDeathRecipient> mSubscriberDeathRecipient;
    mutable std::mutex mSubscribersMutex;
    /// By cookie.
    std::map<uint64_t, sp<IDddsCallback>> mSubscribers;

    /// Guards the two below.
    mutable std::mutex mFeatureMutex;
    /// What the modem has accepted.
    bool mFeatureOn = false;
    /// The switches that are queued or running.
    size_t mPendingSwitches = 0;

    const UmoServiceCallback mDsdUpListener;
    const UmoServiceCallback mDsdDownListener;
    const CurrentDDSListener mCurrentDdsListener;
    const ClearAppPreferencesListener mClearListener;
    const GetAppListListener mAppListListener;
    const ConfigAppPreferenceListener mConfigListener;
    bool mListenersRegistered = false;
};

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
