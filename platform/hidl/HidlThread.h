#pragma once

#include "thread/WorkThread.h"

namespace standin {

/// The one thread on which client calls and death notifications arrive, in the order sent. It
/// starts on first use.
WorkThread& hidlThread();

}  // namespace standin
