#pragma once

#include <utility>

#include "modem/UmoRecords.h"

/// The place of one listener. For one thread.
template <typename... Arguments>
class ListenerSlot {
public:
    void set(UmoListener<Arguments...> listener) { mListener = std::move(listener); }

    /// Empties the slot, unless it holds another listener (false).
    bool release(const UmoListener<Arguments...>& listener) {
        if (listener != mListener) {
            return false;
        }
        mListener.reset();
        return true;
    }

    /// Calls the listener if there is one. It may release or replace itself.
    void notify(Arguments... arguments) const {
        if (const UmoListener<Arguments...> listener = mListener; listener && *listener) {
            (*listener)(std::move(arguments)...);
        }
    }

private:
    UmoListener<Arguments...> mListener;
};
