#pragma once

#include <atomic>

#include "services/rcs/VekUmoSettings.h"
#include "umo/ImssRecords.h"

/// A client of the IMS settings service that is bound to one subscription. The second loop creates
/// and retires it, the worker sends through it, and whichever is done last destroys it.
class VekUmoSettings::imssClient {
public:
    imssClient(VekUmoSettings& owner, int subId) : mOwner(owner), mSubId(subId) {}
    virtual ~imssClient();

    /// Creates the library's client and binds it.
    bool initClient();

    /// From now on every message fails without being sent.
    void retire() { mRetired = true; }
    bool isRetired() const { return mRetired; }

    /// True when the modem has accepted every segment.
    bool sendConfigMsg(const configData_s& upload) const;
    bool sendSettingMsg(const rcs_settings_data_s& request) const;
    bool receiveSettingMsg(rcs_settings_data_s& request) const;
    bool updateSettingMsg(int settingsId) const;

private:
    bool sendRcsConfigRequestMessage(
        const ims_settings_set_new_carrier_config_req_msg_v01& segment) const;
    UmoOutcome send(int msgId, std::span<const std::byte> request,
                    std::span<std::byte> response) const;

    VekUmoSettings& mOwner;
    const int mSubId;
    UmoHandle mHandle;
    std::atomic<bool> mRetired = false;
};
