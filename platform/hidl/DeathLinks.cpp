/*
 * Delivers death notices for objects of simulated processes. Process::kill has each registered
 * object post a task to the HIDL thread, and that task calls the recipients, oldest link first.
 * The process's mutex guards its set of objects and the links of each of them, but is not held
 * while a recipient runs.
 */
#include <algorithm>

#include "hidl/HidlThread.h"
#include "hidl/StandIn.h"

using android::sp;
using android::hardware::hidl_death_recipient;
using android::hardware::Return;
using android::hidl::base::V1_0::IBase;

// An object of the daemon's own process cannot die before its recipient, so it keeps no links.
Return<bool> IBase::linkToDeath(const sp<hidl_death_recipient>& recipient, uint64_t /*cookie*/) {
    return recipient != nullptr;
}

Return<bool> IBase::unlinkToDeath(const sp<hidl_death_recipient>& recipient) {
    return recipient != nullptr;
}

namespace standin {

void Process::kill() {
    const std::lock_guard lock(mMutex);
    // The exchange lets only the first kill queue notices.
    if (mAlive.exchange(false)) {
        for (DeathLinks* object : mObjects) {
            object->queueNotifications();
        }
    }
}

DeathLinks::DeathLinks(std::shared_ptr<Process> process, IBase& object)
    : mProcess(std::move(process)), mObject(&object) {
    const std::lock_guard lock(mProcess->mMutex);
    mProcess->mObjects.insert(this);
}

DeathLinks::~DeathLinks() {
    // Under the lock, so that kill cannot reach an object that is already gone from the set.
    const std::lock_guard lock(mProcess->mMutex);
    mProcess->mObjects.erase(this);
}

bool DeathLinks::link(const sp<Recipient>& recipient, uint64_t cookie) {
    if (recipient == nullptr) {
        return false;
    }
    const std::lock_guard lock(mProcess->mMutex);
    mLinks.push_back({recipient, cookie});
    // The kill has already queued its notices, so a link made after it queues its own.
    if (!mProcess->isAlive()) {
        queueNotifications();
    }
    return true;
}

bool DeathLinks::unlink(const sp<Recipient>& recipient) {
    const android::wp<Recipient> wanted(recipient);
    const std::lock_guard lock(mProcess->mMutex);
    // Searches from the back: with links A, B, A, unlinking A removes the third and keeps the
    // first.
    const auto newest = std::find_if(mLinks.rbegin(), mLinks.rend(),
                                     [&](const Link& link) { return link.recipient == wanted; });
    if (newest == mLinks.rend()) {
        return false;
    }
    // A reverse iterator's base lies one element further on, so stepping once first makes base
    // name the link that was found.
    mLinks.erase(std::next(newest).base());
    return true;
}

size_t DeathLinks::count() const {
    const std::lock_guard lock(mProcess->mMutex);
    return mLinks.size();
}

void DeathLinks::queueNotifications() {
    hidlThread().post([this, weakObject = mObject] {
        // The links are a member of the object: they go with it, and holding it keeps them valid.
        if (const sp<IBase> object = weakObject.promote()) {
            while (notifyOldestLink()) {
            }
        }
    });
}

bool DeathLinks::notifyOldestLink() {
    std::unique_lock lock(mProcess->mMutex);
    if (mLinks.empty()) {
        return false;
    }
    const Link link = mLinks.front();
    // Removed before the call, so a second queued task cannot notify the same link again.
    mLinks.erase(mLinks.begin());
    // Lets serviceDied link or unlink on this object without deadlock.
    lock.unlock();

    if (const sp<Recipient> recipient = link.recipient.promote()) {
        recipient->serviceDied(link.cookie, mObject);
    }
    // True even when the recipient is gone, so that the loop goes on to the remaining links.
    return true;
}

}  // namespace standin
