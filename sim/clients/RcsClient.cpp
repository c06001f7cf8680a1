/*
 * Sends RCS configuration requests for one slot and collects the answers. Each request hands the
 * daemon one of the long-lived callback objects, and the callback puts what it hears into its own
 * inbox, which the accessors expose by reference. Requests use mService unchecked, so the client
 * must be connected first.
 */
#include "sim/clients/RcsClient.h"

namespace sim {

using hal::Return;

struct RcsClient::Listener : standin::Remote<hal::rcs1_0::IRcsConfigListener> {
    using Remote::Remote;

    Return<void> onReconfigNeeded() override {
        return deliver([&] { requests.put({}); });
    }

    Inbox<std::monostate> requests;
};

struct RcsClient::SetCallback : standin::Remote<hal::rcs1_0::ISetConfigCb> {
    using Remote::Remote;

    Return<void> setConfigResponse(Status status) override {
        return deliver([&] { results.put(status); });
    }

    Inbox<Status> results;
};

struct RcsClient::GetCallback : standin::Remote<hal::rcs1_1::IGetSettingsCb> {
    using Remote::Remote;

    Return<void> getSettingsResponse(Status status, const SettingsData& data) override {
        return deliver([&] { readings.put({status, data}); });
    }

    Inbox<Reading> readings;
};

struct RcsClient::ChangeCallback : standin::Remote<hal::rcs1_1::ISettingsChangeCb> {
    using Remote::Remote;

    Return<void> onSettingsChanged(const SettingsData& data) override {
        return deliver([&] { changes.put(data); });
    }

    Inbox<SettingsData> changes;
};

// The order of the members matters: obtainAnother() reads mListener and mToken, so both are
// declared, and therefore initialized, before mService.
RcsClient::RcsClient(uint32_t slotId, Token token)
    : mListener(make<Listener>()),
      mToken(token),
      mSetCallback(make<SetCallback>()),
      mGetCallback(make<GetCallback>()),
      mChangeCallback(make<ChangeCallback>()),
      mService(obtainAnother(slotId)) {}

// Defined here because releasing the callbacks needs their complete types, which the header only
// declares.
RcsClient::~RcsClient() = default;

android::sp<hal::rcs1_1::IRcsConfig> RcsClient::obtainAnother(uint32_t slotId) const {
    // With Token::EMPTY the listener still exists, so reconfigRequests() stays usable, but the
    // factory is given null in its place.
    return obtain<hal::rcs1_1::IRcsConfig>(&IFactory::createRcsConfig_1_1, slotId,
                                           mToken == Token::GIVEN ? mListener : nullptr);
}

// Shares mSetCallback with set(). An entry in results() is a bare status, so nothing in it tells
// which of the two requests it answers.
void RcsClient::upload(const Container& config) const {
    call([&] { mService->setConfig(config, mSetCallback); });
}

void RcsClient::set(const SettingsData& data) const {
    call([&] { mService->setSettingsValue(data, mSetCallback); });
}

void RcsClient::get(SettingsId id) const {
    call([&] { mService->getSettingsValue(id, mGetCallback); });
}

void RcsClient::watch(SettingsId id) const {
    call([&] { mService->registerForSettingsChange(id, mChangeCallback); });
}

// Names only the group, not the callback. Changes that have already arrived stay in changes().
void RcsClient::unwatch(SettingsId id) const {
    call([&] { mService->deregisterForSettingsChange(id); });
}

Inbox<RcsClient::Status>& RcsClient::results() const {
    return mSetCallback->results;
}

Inbox<RcsClient::Reading>& RcsClient::readings() const {
    return mGetCallback->readings;
}

Inbox<RcsClient::SettingsData>& RcsClient::changes() const {
    return mChangeCallback->changes;
}

Inbox<std::monostate>& RcsClient::reconfigRequests() const {
    return mListener->requests;
}

// Two links on the set callback and one on the change callback give 3; the listener's are counted
// apart.
size_t RcsClient::watchedCallbacks() const {
    return mSetCallback->deathLinkCount() + mGetCallback->deathLinkCount() +
           mChangeCallback->deathLinkCount();
}

size_t RcsClient::listenerDeathLinks() const {
    return mListener->deathLinkCount();
}

}  // namespace sim
