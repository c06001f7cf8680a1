// Intrusive reference counting. The counts are thread-safe; one sp or wp variable is not.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace android {

/// Base of objects that live for as long as an sp points at them.
class RefBase {
public:
    /// Outlives the object while a wp needs it.
    class Counts;

    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;

    void incStrong() const;
    /// Destroys the object when this was the last strong reference.
    void decStrong() const;
    int32_t getStrongCount() const;

protected:
    RefBase();
    virtual ~RefBase();

private:
    template <typename>
    friend class wp;

    /// Takes a strong reference unless the object has none left.
    static bool tryIncStrong(Counts& counts);

    std::shared_ptr<Counts> mCounts;
};

/// A strong reference. It compares and orders by the address of the object.
template <typename T>
class sp {
public:
    sp() = default;
    sp(std::nullptr_t) {}
    sp(T* object) : mObject(object) {
        if (mObject != nullptr) {
            mObject->incStrong();
        }
    }
    sp(const sp& other) : sp(other.mObject) {}
    sp(sp&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <typename U>
    requires std::convertible_to<U*, T*> sp(const sp<U>& other) : sp(other.get()) {}
    ~sp() {
        if (mObject != nullptr) {
            mObject->decStrong();
        }
    }

    sp& operator=(sp other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    template <typename... Args>
    static sp make(Args&&... args) {
        return sp(new T(std::forward<Args>(args)...));
    }

    void clear() { *this = nullptr; }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    bool operator==(std::nullptr_t) const { return mObject == nullptr; }
    template <typename U>
    bool operator==(const sp<U>& other) const {
        return mObject == other.get();
    }
    std::strong_ordering operator<=>(const sp& other) const {
        return std::compare_three_way()(mObject, other.mObject);
    }

private:
    T* mObject = nullptr;
};

/// A weak reference: it names an object without keeping it alive.
template <typename T>
class wp {
public:
    wp() = default;
    wp(T* object) : mObject(object), mCounts(object ? object->RefBase::mCounts : nullptr) {}
    template <typename U>
    wp(const sp<U>& object) : wp(object.get()) {}

    /// The object, or an empty reference when it is gone.
    sp<T> promote() const {
        if (mCounts == nullptr || !RefBase::tryIncStrong(*mCounts)) {
            return nullptr;
        }
        sp<T> object(mObject);
        mObject->decStrong();
        return object;
    }

    /// The object's address, good for comparing and printing only.
    T* unsafe_get() const { return mObject; }

    /// Tells an object from a later one at the same address.
    bool operator==(const wp& other) const { return mCounts == other.mCounts; }

private:
    T* mObject = nullptr;
    std::shared_ptr<RefBase::Counts> mCounts;
};

}  // namespace android
