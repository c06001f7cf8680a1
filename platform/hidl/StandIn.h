// The clients' side of the HIDL runtime: their calls, their processes and their deaths.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "hidl/Hidl.h"

namespace standin {

/// Runs `call` on the HIDL thread, after everything handed to it before, and waits for it.
/// From the HIDL thread itself it runs at once.
void transact(const std::function<void()>& call);

/// What the service manager answers to registrations from now on.
void setRegistrationStatus(android::status_t status);

class DeathLinks;

/// A client's process. Any thread.
class Process {
public:
    bool isAlive() const { return mAlive; }

    /// Fails all further calls on the process's objects, and queues their death notifications on
    /// the HIDL thread without waiting for them.
    void kill();

private:
    friend class DeathLinks;

    std::atomic<bool> mAlive = true;
    /// Guards the set and the links of every object in it.
    std::mutex mMutex;
    std::set<DeathLinks*> mObjects;
};

/// The death links of one object of a process.
class DeathLinks {
public:
    using Recipient = android::hardware::hidl_death_recipient;

    DeathLinks(std::shared_ptr<Process> process, android::hidl::base::V1_0::IBase& object);
    ~DeathLinks();

    bool link(const android::sp<Recipient>& recipient, uint64_t cookie);
    bool unlink(const android::sp<Recipient>& recipient);
    size_t count() const;

    const Process& process() const { return *mProcess; }

private:
    friend class Process;

    struct Link {
        android::wp<Recipient> recipient;
        uint64_t cookie;
    };

    void queueNotifications();
    bool notifyOldestLink();

    const std::shared_ptr<Process> mProcess;
    const android::wp<android::hidl::base::V1_0::IBase> mObject;
    std::vector<Link> mLinks;
};

/// Base of a client's callback or token: an `Interface` that lives and dies with a process.
template <typename Interface>
class Remote : public Interface {
public:
    explicit Remote(std::shared_ptr<Process> process) : mLinks(std::move(process), *this) {}

    android::hardware::Return<bool> linkToDeath(const android::sp<DeathLinks::Recipient>& recipient,
                                                uint64_t cookie) override {
        return mLinks.link(recipient, cookie);
    }

    android::hardware::Return<bool> unlinkToDeath(
        const android::sp<DeathLinks::Recipient>& recipient) override {
        return mLinks.unlink(recipient);
    }

    size_t deathLinkCount() const { return mLinks.count(); }

protected:
    /// The body of a callback method: runs `receive` on the caller's thread, or fails at the
    /// transport when the process is dead.
    template <typename Receive>
    android::hardware::Return<void> deliver(Receive receive) const {
        if (!mLinks.process().isAlive()) {
            return android::hardware::TransportStatus(android::DEAD_OBJECT);
        }
        receive();
        return android::hardware::Void();
    }

private:
    DeathLinks mLinks;
};

}  // namespace standin
