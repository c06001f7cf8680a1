// The device's side of the control-socket client. Any thread.
#pragma once

#include <chrono>
#include <string>

namespace standin {

/// The folder that stands for "/" in the paths of control sockets. While there is none, as at the
/// start, the device runs no daemons: every open fails and no file is touched.
void setWpaRoot(std::string folder);

inline constexpr std::chrono::milliseconds kDefaultWpaTimeout = std::chrono::seconds(3);

/// How long a request may take from sending to the reply.
void setWpaTimeout(std::chrono::milliseconds timeout);

}  // namespace standin
