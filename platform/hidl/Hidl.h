// The HIDL runtime as a service sees it: values, results, the base interface, the service manager.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "android/RefBase.h"

namespace android {

using status_t = int32_t;
inline constexpr status_t OK = 0;
inline constexpr status_t DEAD_OBJECT = -EPIPE;

namespace hidl::base::V1_0 {
struct IBase;
}

namespace hardware {

// Nothing is marshalled in one process, so the standard containers serve as they are.
using hidl_string = std::string;
template <typename T>
using hidl_vec = std::vector<T>;

/// Whether a call reached its peer.
class TransportStatus {
public:
    explicit TransportStatus(status_t status = OK) : mStatus(status) {}
    bool isOk() const { return mStatus == OK; }

private:
    status_t mStatus;
};

/// The result of a call, which has a meaning only when the transport status is OK.
template <typename T>
class Return : public TransportStatus {
public:
    Return(T value) : mValue(std::move(value)) {}
    Return(TransportStatus failure) : TransportStatus(failure) {}
    operator T() const { return mValue; }

private:
    T mValue{};
};

template <>
class Return<void> : public TransportStatus {
public:
    Return() = default;
    Return(TransportStatus status) : TransportStatus(status) {}
};

inline Return<void> Void() {
    return {};
}

struct hidl_death_recipient : virtual RefBase {
    /// Runs on the HIDL thread, once for each link.
    virtual void serviceDied(uint64_t cookie, const wp<hidl::base::V1_0::IBase>& who) = 0;
};

/// Starts the HIDL thread. There is exactly one, and callers never join it.
void configureRpcThreadpool(size_t maxThreads, bool callerWillJoin);

/// The service manager. A later registration under the same names replaces the earlier one.
status_t addService(std::string_view descriptor, const std::string& instance,
                    const sp<hidl::base::V1_0::IBase>& service);
sp<hidl::base::V1_0::IBase> findService(std::string_view descriptor, const std::string& instance);

}  // namespace hardware

namespace hidl::base::V1_0 {

/// The root of every interface. An object's address is its identity for as long as it lives.
struct IBase : virtual RefBase {
    /// Has `recipient`, which is held weakly, told when the object's process dies or has already
    /// died. A recipient may be linked several times. Any thread.
    virtual hardware::Return<bool> linkToDeath(const sp<hardware::hidl_death_recipient>& recipient,
                                               uint64_t cookie);

    /// Removes the newest link of `recipient`; false when there is none. Any thread.
    virtual hardware::Return<bool> unlinkToDeath(
        const sp<hardware::hidl_death_recipient>& recipient);
};

}  // namespace hidl::base::V1_0

namespace hardware {

/// Base of the interface `Self`, which extends `Parent`. An interface that is published through
/// the service manager names itself in `Self::descriptor`.
template <typename Self, typename Parent = hidl::base::V1_0::IBase>
struct Interface : Parent {
    /// Empty when `object` is empty or does not implement the interface.
    static sp<Self> castFrom(const sp<hidl::base::V1_0::IBase>& object) {
        return dynamic_cast<Self*>(object.get());
    }

    status_t registerAsService(const std::string& instance) {
        return addService(Self::descriptor, instance, this);
    }

    static sp<Self> getService(const std::string& instance) {
        return castFrom(findService(Self::descriptor, instance));
    }
};

}  // namespace hardware
}  // namespace android
