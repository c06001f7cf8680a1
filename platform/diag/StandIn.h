// The device's side of the diagnostic sink. Any thread.
#pragma once

#include "diag/DiagSink.h"

namespace standin {

/// Called on the thread that logs. Without a reader, as when the sink is down, messages are lost.
using DiagReader = void (*)(const DiagDescriptor& descriptor, const char* text);
void setDiagReader(DiagReader reader);

}  // namespace standin
