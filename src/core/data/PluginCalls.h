#pragma once
// The calls into a data plug-in library's exports. Reading and writing happen in the
// plug-in host, a process of their own (servePluginRequest); the program asks only for
// the names at discovery.
#include <cstdint>
#include <string>

#include "base/Text.h"
#include "core/data/PluginWire.h"
#include "platform/Libraries.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

// Only the low byte of a plug-in's boolean is the answer.
inline bool pluginTruthy(std::int32_t result) { return (result & 0xFF) != 0; }

template <typename Function>
Function pluginExport(Library& library, const char* name) {
    return reinterpret_cast<Function>(library.symbol(name));
}

// A name the library writes into a buffer of VRILO3_DATA_NAME_SIZE units.
Text askPluginName(Vrilo3GetNameFunction function);

// Carries out `request` with `library`'s exports (initDLL, readDataFile, endDLL, or
// writeDataFile) and answers with the bytes of a reply: what the host process does.
std::string servePluginRequest(PluginRequest& request, Library& library);

}  // namespace v3
