// How the internal server interface hands a command of the framework to the main object.
#pragma once

#include "runtime/VekTypes.h"

enum VekSvcEventType : int32_t {
    VEK_SVC_COMMAND_EVENT = 1,  ///< VekSvcEventInfo_s
};

struct VekSvcEventInfo_s {
    CommandId cmd = {};
    /// The command's payload, valid only during the dispatch; null when it has none.
    const void* data = nullptr;
    uint32_t size = 0;
};
