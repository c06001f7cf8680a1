#pragma once

#include "packages/DynamicDds.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

class SubManagerImpl;

/// One client's dynamic data-subscription manager. HIDL thread.
class SubscriptionManager : public ISubscriptionManager {
public:
    explicit SubscriptionManager(SubManagerImpl& impl);
    ~SubscriptionManager() override;

    /// Enters the client in the core until it dies. The caller holds the object in an sp.
    void connect(const sp<IBase>& token);
    void clientDied();

    Return<StatusCode> setDynamicSubscriptionChange(bool enable) override;
    Return<StatusCode> setAppPreferences(const hidl_vec<SubscriptionConfig>& preferences,
                                         const sp<ISetAppPreferencesCallback>& callback) override;
    Return<StatusCode> getAppPreferences(const sp<IGetAppPreferencesCallback>& callback) override;
    Return<StatusCode> clearAppPreferences() override;
    Return<StatusCode> registerForDynamicSubChanges(const sp<IDddsCallback>& callback) override;

private:
    class DeathRecipient;

    const sp<DeathRecipient> mDeathRecipient;
    SubManagerImpl& mImpl;
};

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
