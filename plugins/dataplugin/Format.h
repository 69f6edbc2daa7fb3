#pragma once
// A file format of a data plug-in: its names, and the records to and from the file's
// bytes. Implemented by each plug-in's portable part; PluginSession does the rest.
#include <optional>
#include <string>
#include <string_view>

#include "dataplugin/Records.h"

namespace v3data {

struct ReadResult {
    std::optional<Records> records;  // nothing when the bytes are refused
    std::u16string error;            // why, in the user's language
    std::u16string extra;            // what the file holds beyond its records, for the next write
};

class Format {
public:
    virtual ~Format() = default;
    virtual std::u16string_view formatName() const = 0;
    virtual std::u16string_view extension() const = 0;
    // All or nothing: a damaged file gives no records, never some of them.
    virtual ReadResult read(std::string_view bytes, Language language) const = 0;
    // `extra` is what a read of the file gave beyond its records (ReadResult::extra).
    virtual std::string write(const Records& records, std::u16string_view extra) const = 0;
    std::string write(const Records& records) const { return write(records, {}); }
};

}  // namespace v3data
