#pragma once

#include <variant>

#include "runtime/HalNames.h"
#include "sim/device/ClientProcess.h"
#include "sim/device/Inbox.h"

namespace sim {

/// A process that configures RCS for one SIM slot. Its requests return at once, and what the daemon
/// has to say arrives in the inboxes. Any thread.
class RcsClient : public ClientProcess {
public:
    using Container = hal::rcs1_0::Container;
    using Status = hal::rcs1_0::RequestStatus;
    using SettingsData = hal::rcs1_1::SettingsData;
    using SettingsId = hal::rcs1_1::SettingsId;

    struct Reading {
        Status status = Status::OK;
        SettingsData data{};

        bool operator==(const Reading&) const = default;
    };

    /// Slots count from 1. The token is the listener that hears of reconfiguration.
    explicit RcsClient(uint32_t slotId, Token token = Token::GIVEN);
    ~RcsClient();

    /// Empty when the service was not to be had; no request may be made then.
    const android::sp<hal::rcs1_1::IRcsConfig>& service() const { return mService; }
    bool isConnected() const { return mService != nullptr; }
    /// Asks the factory once more, with the token given at construction, for an object of
    /// `slotId`. The daemon holds it only weakly: it is served while the caller keeps it.
    android::sp<hal::rcs1_1::IRcsConfig> obtainAnother(uint32_t slotId) const;

    /// Each is answered once in results().
    void upload(const Container& config) const;
    void set(const SettingsData& data) const;
    /// Answered once in readings().
    void get(SettingsId id) const;
    /// The group's changes arrive in changes(), where empty data is a refusal.
    void watch(SettingsId id) const;
    void unwatch(SettingsId id) const;

    Inbox<Status>& results() const;
    Inbox<Reading>& readings() const;
    Inbox<SettingsData>& changes() const;
    /// One entry each time the modem has come up.
    Inbox<std::monostate>& reconfigRequests() const;

    /// How many links to the death of its set, get and change callbacks the daemon holds.
    size_t watchedCallbacks() const;
    /// How many links to the death of its listener the daemon holds.
    size_t listenerDeathLinks() const;

private:
    struct Listener;
    struct SetCallback;
    struct GetCallback;
    struct ChangeCallback;

    const android::sp<Listener> mListener;
    const Token mToken;
    const android::sp<SetCallback> mSetCallback;
    const android::sp<GetCallback> mGetCallback;
    const android::sp<ChangeCallback> mChangeCallback;
    const android::sp<hal::rcs1_1::IRcsConfig> mService;
};

}  // namespace sim
