#include "core/data/PluginCalls.h"

#include <array>

namespace v3 {

namespace {

Text lastErrorOf(Library& library) {
    const auto getLastError = pluginExport<Vrilo3GetLastErrorFunction>(library, "getLastError");
    return getLastError ? askPluginName(getLastError) : Text();
}

std::string serveRead(const PluginRequest& request, Library& library) {
    const auto readDataFile = pluginExport<Vrilo3ReadDataFunction>(library, "readDataFile");
    const auto initDLL = pluginExport<Vrilo3InitFunction>(library, "initDLL");
    const auto endDLL = pluginExport<Vrilo3InitFunction>(library, "endDLL");
    if (!readDataFile || !initDLL || !endDLL) return encodeLibraryNotLoaded();
    initDLL();
    const Vrilo3DataList* returned = readDataFile(reinterpret_cast<const Vrilo3Char*>(request.filePath.c_str()), 0);
    // The list is the plug-in's until endDLL: copied into the reply before it.
    std::string reply =
        returned ? encodePluginReply(true, Text(), returned) : encodePluginReply(false, lastErrorOf(library), nullptr);
    endDLL();
    return reply;
}

std::string serveWrite(PluginRequest& request, Library& library) {
    const auto writeDataFile = pluginExport<Vrilo3WriteDataFunction>(library, "writeDataFile");
    if (!writeDataFile) return encodeLibraryNotLoaded();
    const bool written = pluginTruthy(
        writeDataFile(reinterpret_cast<const Vrilo3Char*>(request.filePath.c_str()), request.records.list()));
    return encodePluginReply(written, written ? Text() : lastErrorOf(library), nullptr);
}

}  // namespace

Text askPluginName(Vrilo3GetNameFunction function) {
    std::array<Vrilo3Char, VRILO3_DATA_NAME_SIZE> buffer{};
    function(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    buffer.back() = 0;  // a library that filled the buffer to the end is cut, not overrun
    return Text(reinterpret_cast<const char16_t*>(buffer.data()));
}

std::string servePluginRequest(PluginRequest& request, Library& library) {
    return request.call == PluginCall::Write ? serveWrite(request, library) : serveRead(request, library);
}

}  // namespace v3
