#pragma once

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "factory/Creatable.h"
#include "packages/RcsConfig.h"
#include "runtime/HalNames.h"
#include "services/rcs/VekUmoSettings.h"
#include "services/rcs/comHandler.h"

class RcsConfig;

/// A client's request on its way from the HIDL thread to the second loop.
struct ConfigCallbackData {
    enum class Type : uint32_t {
        CREATE = 0,
        SET_CONFIG = 1,
        SET_SETTINGS = 2,
        GET_SETTINGS = 3,
        REGISTER_FOR_CHANGE = 4,
        DEREGISTER_FOR_CHANGE = 5,
        CHANGE_CALLBACK_DIED = 6,
    };

    static constexpr int32_t kNoSettingsId = -1;

    Type type;
    /// Counted from 1, and unchecked.
    int32_t slotId = 0;
    hal::rcs1_0::Container container{};
    hal::rcs1_1::SettingsData settingsData{};
    int32_t settingsId = kNoSettingsId;
    VekUmoSettings::ResultCallback setCb{};
    VekUmoSettings::RecordCallback getCb{};
    /// Who registers a change listener, the client who deregisters one, or the change callback
    /// that has died.
    VekUmoSettings::ListenerOwner listenerOwner{};
};

/// The core of RCS configuration. It hands out the clients' RcsConfig objects, moves their requests
/// to the second loop and on to the IMS settings client, and tells them when the modem needs their
/// configuration again. It keeps no settings of its own.
///
/// Built before the second loop runs; it must outlive its RcsConfig objects.
class RcsConfigManager : public hal::factory::Creatable, public comHandler<ConfigCallbackData> {
public:
    using SettingsData = hal::rcs1_1::SettingsData;
    using SettingsId = hal::rcs1_1::SettingsId;
    using ResultCallback = VekUmoSettings::ResultCallback;
    using RecordCallback = VekUmoSettings::RecordCallback;
    using ListenerOwner = VekUmoSettings::ListenerOwner;

    RcsConfigManager(VekCom& com, VekTimer& timer, VekUmoSettings& settings);
    ~RcsConfigManager() override;

    // On the HIDL thread.
    android::sp<hal::IBase> createInstance(const hal::factory::Params& params) override;
    void listenerDied(uint64_t cookie);

    /// These only queue; the callbacks run later, on the second loop or on the worker of the IMS
    /// settings client. Any thread.
    void setRcsConfig(ResultCallback cb, int slotId, const hal::rcs1_0::Container& config);
    void setRcsSettings(ResultCallback cb, int slotId, const SettingsData& data);
    void getRcsSettings(RecordCallback cb, int slotId, const SettingsId& id);
    /// `owner` names the registration for deregisterForRcsSettingsChange() and
    /// changeCallbackDied().
    void registerForRcsSettingsChange(RecordCallback cb, int slotId, const SettingsId& id,
                                      ListenerOwner owner);
    /// Removes the group's listener only when `client` has registered it.
    void deregisterForRcsSettingsChange(int slotId, const SettingsId& id, uint64_t client);
    void changeCallbackDied(uint64_t changeCallback);

    // On the second loop.
    void handleEvent(ConfigCallbackData& record) override;
    void serviceStatusCb(ServiceStatus status);

    /// Fills `out` with a set request; false when `data` holds anything that cannot be set.
    bool convertSetReqDataToUmo(SettingsData data, rcs_settings_data_s* out) const;
    /// Fills `out` with a get message and the buffer for its response.
    bool convertReceiveRespDataToUmo(int settingsId, rcs_settings_data_s* out) const;
    /// `id` is the message id of a response, or the settings id of an indication. Any thread.
    bool convertResponseToHidlStruct(int id, void* record, SettingsData* out,
                                     bool isIndication) const;

    /// The conversions of each group. A request starts out zero-filled.
    static bool setPresenceConfigData(void* request, SettingsData& data);
    static bool setSMConfigData(void* request, SettingsData& data);
    static bool setUserAgentConfigData(void* request, SettingsData& data);
    static bool setImsServiceEnableConfigData(void* request, SettingsData& data);
    static bool convertPresenceConfigRespToHidl(void* response, SettingsData* out);
    static bool convertSMConfigRespToHidl(void* response, SettingsData* out);
    static bool convertUserAgentRespToHidl(void* response, SettingsData* out);
    static bool convertImsServiceConfigRespToHidl(void* response, SettingsData* out);
    static bool convertPresenceConfigIndToHidl(void* indication, SettingsData* out);
    static bool convertSMConfigIndToHidl(void* indication, SettingsData* out);
    static bool convertUserAgentIndToHidl(void* indication, SettingsData* out);
    static bool convertImsServiceConfigIndToHidl(void* indication, SettingsData* out);

private:
    class DeathRecipientListener;

    using Listener = android::sp<hal::rcs1_0::IRcsConfigListener>;

    /// An object that was handed out. It is held weakly, so that it goes when its client does even
    /// if that client has no listener whose death would tell.
    struct Instance {
        android::wp<RcsConfig> object;
        int32_t slotId;
        uint64_t listenerCookie;
    };

    std::set<int32_t> slotsInUse();
    std::vector<Listener> listeners();
    void subscribeSlot(int32_t slotId);
    /// Subscribes the slots of the clients and then tells them to send their configuration.
    void resumeClients();

    void handleCreate(const ConfigCallbackData& record);
    void handleSetConfig(ConfigCallbackData& record);
    void handleSetSettings(ConfigCallbackData& record);
    void handleGetSettings(ConfigCallbackData& record);
    void handleRegister(ConfigCallbackData& record);
    void handleDeregister(const ConfigCallbackData& record);

    VekUmoSettings& mSettings;
    const android::sp<hal::hidl_death_recipient> mDeathRecipient;

    /// Second loop only. An upload needs the first, every other request the second.
    bool carrierConfigReady = false;
    bool modemServiceUp = false;

    /// Guards the two below.
    std::mutex mMutex;
    std::vector<Instance> mInstances;
    /// By identity.
    std::map<uint64_t, Listener> mListeners;
};
