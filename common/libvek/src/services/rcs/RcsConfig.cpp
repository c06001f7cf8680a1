/*
 * Passes one client's RCS requests for one slot to the manager, with the callback wrapped in a
 * closure that gives the answer later. Each closure for a non-null callback also holds a share in
 * a DeathLink, so a callback used by several requests at once is linked to death once and unlinked
 * when the last closure goes. mLinks has only weak references and keeps no link alive. When a
 * callback dies, clientDied() drops its entry and, if it was one for settings changes, tells the
 * manager.
 */
#include "services/rcs/RcsConfig.h"

#include "runtime/VekMsg.h"
#include "services/rcs/ListenerWrappers.h"

using android::sp;
using android::wp;
using hal::IBase;
using hal::Return;
using hal::rcs1_0::ISetConfigCb;
using hal::rcs1_1::IGetSettingsCb;
using hal::rcs1_1::ISettingsChangeCb;
using hal::rcs1_1::SettingsId;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

}  // namespace

class RcsConfig::DeathRecipientListener : public hal::hidl_death_recipient {
public:
    DeathRecipientListener(RcsConfig* config, const sp<IBase>& watched)
        : owner(config), callback(watched) {}

    void serviceDied(uint64_t cookie, const wp<IBase>& who) override {
        // The object may already be gone, so its address is printed and never followed.
        VEK_LOGD("service died. cookie:%d, who: %p", toInt(cookie),
                 static_cast<void*>(who.unsafe_get()));
        owner->clientDied(cookie, this);
    }

    // Strong, because a request can outlast the client's hold on the RcsConfig, and ~DeathLink()
    // still calls forgetLink() on it.
    const sp<RcsConfig> owner;
    // Kept so that ~DeathLink() can unlink the callback and work out its key in mLinks again.
    const sp<IBase> callback;
};

/// Keeps a callback linked to death. The last request that shares it destroys it, on any thread.
class RcsConfig::DeathLink {
public:
    DeathLink(RcsConfig* owner, const sp<IBase>& callback)
        : mRecipient(sp<DeathRecipientListener>::make(owner, callback)) {
        // The cookie equals the key in mLinks, which lets clientDied() find the entry from the
        // cookie alone.
        callback->linkToDeath(mRecipient, hal::identityOf(callback.get()));
    }

    // Runs when the last closure lets go, by which time the weak reference in mLinks has expired.
    // forgetLink() takes mMutex, so the last share must never be dropped with that mutex held.
    ~DeathLink() {
        mRecipient->callback->unlinkToDeath(mRecipient);
        mRecipient->owner->forgetLink(hal::identityOf(mRecipient->callback.get()));
    }

    // A copy would unlink the callback a second time while the first still relies on it.
    DeathLink(const DeathLink&) = delete;
    DeathLink& operator=(const DeathLink&) = delete;

private:
    const sp<DeathRecipientListener> mRecipient;
};

RcsConfig::RcsConfig(RcsConfigManager& manager, int slot) : mManager(manager), slotId(slot) {}

Return<void> RcsConfig::setConfig(const hal::rcs1_0::Container& config,
                                  const sp<ISetConfigCb>& cb) {
    VEK_LOGI("RcsConfig got setConfig request");
    mManager.setRcsConfig(answerThrough(cb), slotId, config);
    return hal::Void();
}

Return<void> RcsConfig::setSettingsValue(const hal::rcs1_1::SettingsData& data,
                                         const sp<ISetConfigCb>& cb) {
    VEK_LOGI("RcsConfig got setSettingsValue request");
    mManager.setRcsSettings(answerThrough(cb), slotId, data);
    return hal::Void();
}

Return<void> RcsConfig::getSettingsValue(SettingsId id, const sp<IGetSettingsCb>& cb) {
    VEK_LOGI("RcsConfig got getSettingsValue request %d", toInt(id));
    GetConfigListenerWrapper wrapper;
    wrapper.getRcsSettingsListener(cb);
    wrapper.getRcsManagerObject(mManager);
    // `link` is never read: capturing it keeps the callback linked to death for as long as the
    // manager holds the closure. The wrapper is copied because this function returns before the
    // answer may come.
    auto answer = [wrapper, link = linkOf(cb)](int msgId, void* response) {
        wrapper.getRcsSettingsCb(msgId, response);
    };
    mManager.getRcsSettings(std::move(answer), slotId, id);
    return hal::Void();
}

Return<void> RcsConfig::registerForSettingsChange(SettingsId id, const sp<ISettingsChangeCb>& cb) {
    VEK_LOGI("RcsConfig got registerForSettingsChange request %d", toInt(id));
    GetUpdatedSettingsListenerWrapper wrapper;
    wrapper.getUpdatedSettingsListener(cb);
    wrapper.getRcsManagerObject(mManager);
    auto tell = [wrapper, link = linkOf(cb)](int settingsId, void* indication) {
        wrapper.getUpdatedSettingsCb(settingsId, indication);
    };
    // Without a callback there is nobody to tell of a change: the modem is still asked, and a
    // refusal is still answered, but no listener is kept, which could never die and would hold
    // the group's one place.
    mManager.registerForRcsSettingsChange(std::move(tell), slotId, id,
                                          {.client = hal::identityOf(this),
                                           .callback = hal::identityOf(cb.get()),
                                           .keepsListener = cb != nullptr});
    return hal::Void();
}

Return<void> RcsConfig::deregisterForSettingsChange(SettingsId id) {
    VEK_LOGI("RcsConfig got deregisterForSettingsChange request %d", toInt(id));
    // The identity matches the `client` given at registration, which ties the request to this
    // object's own listeners.
    mManager.deregisterForRcsSettingsChange(slotId, id, hal::identityOf(this));
    return hal::Void();
}

void RcsConfig::clientDied(uint64_t cookie, DeathRecipientListener* recipient) {
    VEK_LOGD("RcsConfig client died. cookie:%llu, ", static_cast<unsigned long long>(cookie));
    {
        // A link tells of a death only once, so a call that is still on its way needs a new one.
        const std::lock_guard lock(mMutex);
        mLinks.erase(cookie);
    }
    // Only a settings-change callback can belong to a kept listener; the other kinds answer single
    // requests. The mutex is free again by now, because if the manager drops the listener's
    // closure, ~DeathLink() will lock it.
    if (ISettingsChangeCb::castFrom(recipient->callback) != nullptr) {
        mManager.changeCallbackDied(cookie);
    }
}

RcsConfigManager::ResultCallback RcsConfig::answerThrough(const sp<ISetConfigCb>& cb) {
    SetConfigListenerWrapper wrapper;
    wrapper.setRcsConfigListener(cb);
    return [wrapper, link = linkOf(cb)](bool ok) { wrapper.setConfigCb(ok); };
}

// Returns the live link of `callback`, or makes one. If two requests with the same callback
// overlap, the second shares the first one's link and linkToDeath() runs once. The new link takes
// a strong reference to this object, which must therefore already be held in an sp.
std::shared_ptr<RcsConfig::DeathLink> RcsConfig::linkOf(const sp<IBase>& callback) {
    const uint64_t cookie = hal::identityOf(callback.get());
    VEK_LOGD("RcsConfig storing listener wrapper key %x", static_cast<unsigned>(cookie));
    // Nothing can die here, so the closure simply carries a null link.
    if (callback == nullptr) {
        return nullptr;
    }
    const std::lock_guard lock(mMutex);
    // A new key gets an empty weak reference and an old one may have expired; lock() gives null
    // for both, and a new link is made. Lookup and replacement share one lock, so two threads
    // cannot both link the callback.
    std::shared_ptr<DeathLink> link = mLinks[cookie].lock();
    if (link == nullptr) {
        link = std::make_shared<DeathLink>(this, callback);
        mLinks[cookie] = link;
    }
    return link;
}

void RcsConfig::forgetLink(uint64_t cookie) {
    const std::lock_guard lock(mMutex);
    // A new call may have linked the callback again since the old link lost its last user.
    if (const auto entry = mLinks.find(cookie); entry != mLinks.end() && entry->second.expired()) {
        mLinks.erase(entry);
    }
}
