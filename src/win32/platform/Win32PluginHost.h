#pragma once
// Runs one data plug-in call in the plug-in host program beside ours: the request goes in
// and the reply comes back through two temporary files, and the host runs in a job that
// ends with the program, without error boxes, and is stopped when it overruns its time.
#include <cstdint>
#include <string_view>

#include "platform/Libraries.h"

namespace v3::win32 {

PluginHostRun runPluginHost(std::string_view request, std::uint32_t timeoutMs);

}  // namespace v3::win32
