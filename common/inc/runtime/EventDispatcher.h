#pragma once

#include <map>
#include <utility>

/// Synchronous publish and subscribe over the event enumeration `T`, for one thread.
///
/// A callback may register and deregister anything, itself included. A dispatch calls every entry
/// that is registered when its turn comes, exactly once and in the order of registration.
template <typename T>
class EventDispatcher {
public:
    using Callback = void (*)(T event, const void* payload, void* cbData);

    /// Registering twice makes two entries. Always true.
    bool regEventCallback(T event, Callback callback, void* cbData) {
        mEntries.emplace(event, cbentry{callback, cbData});
        return true;
    }

    /// Removes every entry of `callback` for `event`, whatever its data. Always true.
    bool deregEventCallback(T event, Callback callback) {
        removeEntries(event,
                      [callback](const cbentry& entry) { return entry.callback == callback; });
        return true;
    }

    /// Removes only the entries of `callback` for `event` that carry `cbData`. A subscriber that
    /// leaves its entries behind withdraws with this what an object at its address left.
    void deregEventCallback(T event, Callback callback, const void* cbData) {
        removeEntries(event, [callback, cbData](const cbentry& entry) {
            return entry.callback == callback && entry.cbData == cbData;
        });
    }

    /// `payload` is valid for the callbacks only until they return. A callback may raise other
    /// events, but not this one.
    void dispatchEvent(T event, const void* payload) {
        // The entry being called is never erased under the walk, so its position stays valid and
        // its successor is looked up only afterwards, whatever the callback did to the table.
        auto position = mEntries.lower_bound(event);
        while (position != mEntries.end() && position->first == event) {
            cbentry& entry = position->second;
            entry.state = State::BEING_CALLED;
            if (entry.callback != nullptr) {
                entry.callback(event, payload, entry.cbData);
            }
            const bool deregistered =
                std::exchange(entry.state, State::IDLE) == State::DEREGISTERED;
            position = deregistered ? mEntries.erase(position) : std::next(position);
        }
    }

private:
    enum class State { IDLE, BEING_CALLED, DEREGISTERED };

    struct cbentry {
        Callback callback;
        void* cbData;
        State state = State::IDLE;
    };

    /// An entry that is being called is only marked; its dispatch removes it after the call.
    template <typename Matches>
    void removeEntries(T event, Matches matches) {
        auto [position, end] = mEntries.equal_range(event);
        while (position != end) {
            cbentry& entry = position->second;
            if (!matches(entry)) {
                ++position;
            } else if (entry.state == State::IDLE) {
                position = mEntries.erase(position);
            } else {
                entry.state = State::DEREGISTERED;
                ++position;
            }
        }
    }

    std::multimap<T, cbentry> mEntries;
};
