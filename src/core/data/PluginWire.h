#pragma once
// The bytes that carry one data plug-in call to the plug-in host process and its answer
// back: a plain buffer (little-endian numbers, UTF-16 texts with their lengths), so that
// nothing of the plug-in's memory reaches the program, and a plug-in that crashes or
// hangs takes only the host with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

enum class PluginCall : std::uint32_t { Read = 1, Write = 2 };

// Records that own their texts, with the list view a plug-in (or copyPluginRecords) takes:
// always of the second layout, a list of the first crossing with empty extra texts.
class PluginRecordBuffer {
public:
    struct Record {
        std::uint32_t kind = 0;
        std::int32_t icon = 0, id = 0, parentId = 0, created = 0, modified = 0;
        Text title, data, options, extra;
        // A text a plug-in gave without characters but with a length: kept as such, so
        // that the checks of the program refuse it as they would in place.
        std::uint32_t missingTitle = 0, missingData = 0, missingOptions = 0, missingExtra = 0;
    };
    std::vector<Record> records;
    // The list's own extra text (empty for a list of the first layout).
    Text extra;
    std::uint32_t missingExtra = 0;
    // Valid until `records` changes.
    const Vrilo3DataList* list();

private:
    std::vector<Vrilo3DataRecord> raw_;
    Vrilo3DataList list_{};
};

struct PluginRequest {
    PluginCall call = PluginCall::Read;
    Text libraryPath;
    Text filePath;
    PluginRecordBuffer records;  // for a write
};

struct PluginReply {
    bool loaded = true;  // false when the library could not be loaded or lacks the call's exports
    bool succeeded = false;
    Text error;                  // the plug-in's getLastError after a failure
    PluginRecordBuffer records;  // after a successful read
    bool unknownLayout = false;  // the plug-in returned a list of a layout the host does not know
};

// `records` only for a write. The list is read through its recordSize, as a plug-in would.
std::string encodePluginRequest(PluginCall call, const Text& libraryPath, const Text& filePath,
                                const Vrilo3DataList* records);
std::optional<PluginRequest> decodePluginRequest(std::string_view bytes);

// `records` (a plug-in's list, read through its layout fields) only after a successful read.
std::string encodePluginReply(bool succeeded, const Text& error, const Vrilo3DataList* records);
// The reply when the library could not be loaded, or lacks what the call needs.
std::string encodeLibraryNotLoaded();
// Nothing when the bytes are not a whole reply.
std::optional<PluginReply> decodePluginReply(std::string_view bytes);

}  // namespace v3
