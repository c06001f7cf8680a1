#pragma once

#include <type_traits>

#include "modem/UmoRecords.h"

/// A listener for the modem interface that calls `method`. The owner releases it before it goes.
template <typename Owner, typename... Arguments>
auto makeListener(Owner* owner, void (Owner::*method)(Arguments...)) {
    using Function = typename UmoListener<std::decay_t<Arguments>...>::element_type;
    return std::make_shared<Function>(std::bind_front(method, owner));
}
