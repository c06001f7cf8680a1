/*
 * Acts as a process that uses the subscription manager for dynamic data switching. Construction
 * makes three callbacks, one each for setting preferences, reading them and hearing of changes,
 * and then obtains the manager with a token. Each operation returns the status of the call itself,
 * while results and changes come through the callbacks into inboxes that the accessors expose.
 */
#include "sim/clients/DdsClient.h"

namespace sim {

using hal::Return;

struct DdsClient::SetCallback : standin::Remote<hal::dds::ISetAppPreferencesCallback> {
    using Remote::Remote;

    Return<void> onResult(StatusCode status, const hal::hidl_string& reason) override {
        return deliver([&] { results.put({status, reason}); });
    }

    Inbox<SetResult> results;
};

struct DdsClient::GetCallback : standin::Remote<hal::dds::IGetAppPreferencesCallback> {
    using Remote::Remote;

    Return<void> onResult(StatusCode status, const Preferences& preferences) override {
        return deliver([&] { results.put({status, preferences}); });
    }

    Inbox<GetResult> results;
};

struct DdsClient::Subscriber : standin::Remote<hal::dds::IDddsCallback> {
    using Remote::Remote;

    Return<void> onFeatureAvailable(bool enabled) override {
        return deliver([&] { featureChanges.put(enabled); });
    }

    Return<void> onSubChanged(uint32_t slot) override {
        return deliver([&] { slotChanges.put(slot); });
    }

    Inbox<bool> featureChanges;
    Inbox<uint32_t> slotChanges;
};

// The manager comes last in the list, and its token is made on the spot from the given choice,
// separate from the three callbacks.
DdsClient::DdsClient(Token token)
    : mSetCallback(make<SetCallback>()),
      mGetCallback(make<GetCallback>()),
      mSubscriber(make<Subscriber>()),
      mManager(obtain<hal::dds::ISubscriptionManager>(
          &IFactory::createDynamicddsISubscriptionManager, makeToken<hal::dds::IToken>(token))) {}

DdsClient::~DdsClient() = default;

DdsClient::StatusCode DdsClient::switchFeature(bool enable) const {
    return call([&] { return mManager->setDynamicSubscriptionChange(enable); });
}

DdsClient::StatusCode DdsClient::clearPreferences() const {
    return call([&] { return mManager->clearAppPreferences(); });
}

// The returned status is not the outcome, which the callback puts into setResults() with its
// reason.
DdsClient::StatusCode DdsClient::setPreferences(const Preferences& preferences) const {
    return call([&] { return mManager->setAppPreferences(preferences, mSetCallback); });
}

// Returns no preferences: they arrive in getResults() beside a status of their own.
DdsClient::StatusCode DdsClient::getPreferences() const {
    return call([&] { return mManager->getAppPreferences(mGetCallback); });
}

Inbox<DdsClient::SetResult>& DdsClient::setResults() const {
    return mSetCallback->results;
}

Inbox<DdsClient::GetResult>& DdsClient::getResults() const {
    return mGetCallback->results;
}

// Each call passes the same subscriber, so feature and slot changes gather in one pair of inboxes
// however often it is made.
DdsClient::StatusCode DdsClient::subscribe() const {
    return call([&] { return mManager->registerForDynamicSubChanges(mSubscriber); });
}

Inbox<bool>& DdsClient::featureChanges() const {
    return mSubscriber->featureChanges;
}

Inbox<uint32_t>& DdsClient::slotChanges() const {
    return mSubscriber->slotChanges;
}

// Adds up the set and get callbacks only. The subscriber's death links are left out, so a
// subscription does not count as a request.
size_t DdsClient::watchedRequests() const {
    return mSetCallback->deathLinkCount() + mGetCallback->deathLinkCount();
}

}  // namespace sim
