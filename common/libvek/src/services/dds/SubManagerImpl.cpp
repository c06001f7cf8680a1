// The core's life, and the clients' calls as they arrive on the HIDL thread.
#include "services/dds/SubManagerImpl.h"

#include "runtime/VekMsg.h"
#include "services/Listener.h"
#include "services/dds/SubManagerEvents.h"
#include "services/dds/SubManagerTransposer.h"
#include "services/dds/SubscriptionManager.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {
namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

SubManagerImpl::SubManagerImpl(VekCom& com, VekUmo& umo, VekTimer& timer)
    : Creatable("createDynamicddsISubscriptionManager"),
      mUmo(umo),
      mTimer(timer),
      mEvents(com, handleEvents, this, kSignalOptions),
      mNextSignal(com, handleNextEvent, this, kSignalOptions),
      mPendingCallbacks(
          sp<CallbackDeathRecipient>::make(*this, CallbackDeathRecipient::Kind::REQUEST)),
      mSubscriberDeathRecipient(
          sp<CallbackDeathRecipient>::make(*this, CallbackDeathRecipient::Kind::SUBSCRIBER)),
      mDsdUpListener(makeListener(this, &SubManagerImpl::dsdServiceUpCb)),
      mDsdDownListener(makeListener(this, &SubManagerImpl::dsdServiceDownCb)),
      mCurrentDdsListener(makeListener(this, &SubManagerImpl::processCurrentDDS)),
      mClearListener(makeListener(this, &SubManagerImpl::processClearAppPreferences)),
      mAppListListener(makeListener(this, &SubManagerImpl::processGetAppList)),
      mConfigListener(makeListener(this, &SubManagerImpl::processConfigAppPreference)) {
    init();
}

SubManagerImpl::~SubManagerImpl() {
    deinit();
}

void SubManagerImpl::init() {
    mUmo.registerServiceUpCb(VekUmo::VEK_UMO_DSD, mDsdUpListener);
    mUmo.registerServiceDownCb(VekUmo::VEK_UMO_DSD, mDsdDownListener);
}

void SubManagerImpl::deinit() {
    stopTimer();
    mUmo.releaseServiceUpCb(VekUmo::VEK_UMO_DSD, mDsdUpListener);
    mUmo.releaseServiceDownCb(VekUmo::VEK_UMO_DSD, mDsdDownListener);
    if (mListenersRegistered) {
        mUmo.releaseCurrentDDSListener(mCurrentDdsListener);
        mUmo.releaseClearAppPreferencesListener(mClearListener);
        mUmo.releaseGetAppListListener(mAppListListener);
        mUmo.releaseConfigAppPreferenceListener(mConfigListener);
    }
}

void SubManagerImpl::dsdServiceUpCb() {
    if (!std::exchange(mListenersRegistered, true)) {
        mUmo.registerCurrentDDSListener(mCurrentDdsListener);
        mUmo.registerClearAppPreferencesListener(mClearListener);
        mUmo.registerGetAppListListener(mAppListListener);
        mUmo.registerConfigAppPreferenceListener(mConfigListener);

        // Fills the restore copy, or a Restore would wipe what the modem had before we started.
        auto get = std::make_unique<GetAppPreferencesEvent>();
        get->needsFeature = false;
        enqueueEvent(std::move(get));
    }
    // A restarted modem has forgotten the switch.
    if (isFeatureOn()) {
        mUmo.setDynamicDDSSwitch(true);
    }
}

bool SubManagerImpl::isFeatureOn() const {
    const std::lock_guard lock(mFeatureMutex);
    return mFeatureOn;
}

sp<IBase> SubManagerImpl::createInstance(const hal::factory::Params& params) {
    const auto manager = sp<SubscriptionManager>::make(*this);
    manager->connect(params.token);
    return manager;
}

StatusCode SubManagerImpl::setDynamicSubscriptionChange(const sp<ISubscriptionManager>& manager,
                                                        bool enable) {
    if (!isValidService(manager)) {
        VEK_LOGE("Error: setDynamicSubscriptionChange on invalid manager");
        return StatusCode::FAILED;
    }
    {
        // While a switch is under way, the flag does not tell what this one would find.
        const std::lock_guard lock(mFeatureMutex);
        if (mPendingSwitches == 0 && mFeatureOn == enable) {
            VEK_LOGD("Dynamic DDS has been configured as %d", mFeatureOn);
            return StatusCode::OK;
        }
        ++mPendingSwitches;
    }
    auto event = std::make_unique<SetDynamicSubChangeEvent>();
    event->enable = enable;
    enqueueEvent(std::move(event));
    return StatusCode::OK;
}

StatusCode SubManagerImpl::setAppPreferences(const sp<ISubscriptionManager>& manager,
                                             const hidl_vec<SubscriptionConfig>& preferences,
                                             const sp<ISetAppPreferencesCallback>& callback) {
    if (!isValidService(manager)) {
        VEK_LOGE("Error: setAppPreferences on invalid manager");
        return StatusCode::FAILED;
    }
    std::optional<AppPreferences> transposed = transpose(preferences);
    if (!transposed) {
        VEK_LOGE("Error: transpose for preferences");
        return StatusCode::INVALID_ARGUMENT;
    }
    auto event = std::make_unique<SetAppPreferencesEvent>();
    event->preferences = std::move(*transposed);
    event->callback = callback;
    mPendingCallbacks.add(callback);
    enqueueEvent(std::move(event));
    return StatusCode::OK;
}

StatusCode SubManagerImpl::getAppPreferences(const sp<ISubscriptionManager>& manager,
                                             const sp<IGetAppPreferencesCallback>& callback) {
    if (!isValidService(manager)) {
        VEK_LOGE("Error: getAppPreferences on invalid manager");
        return StatusCode::FAILED;
    }
    auto event = std::make_unique<GetAppPreferencesEvent>();
    event->callback = callback;
    mPendingCallbacks.add(callback);
    enqueueEvent(std::move(event));
    return StatusCode::OK;
}

StatusCode SubManagerImpl::clearAppPreferences(const sp<ISubscriptionManager>& manager) {
    if (!isValidService(manager)) {
        VEK_LOGE("Error: clearAppPreferences on invalid manager");
        return StatusCode::FAILED;
    }
    enqueueEvent(std::make_unique<ClearAppPreferencesEvent>());
    return StatusCode::OK;
}

StatusCode SubManagerImpl::registerForDynamicSubChanges(const sp<ISubscriptionManager>& manager,
                                                        const sp<IDddsCallback>& callback) {
    if (!isValidService(manager)) {
        VEK_LOGE("Error: registerForDynamicSubChanges on invalid manager");
        return StatusCode::FAILED;
    }
    auto event = std::make_unique<RegForDynamicSubChangesEvent>();
    event->callback = callback;
    enqueueEvent(std::move(event));
    return StatusCode::OK;
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
