#pragma once
// The native data file: a 13-byte signature and the records back to back, little-endian,
// texts as sized UTF-16 (version 1.1) or ANSI bytes (version 1.0, read only).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "core/data/DataEntry.h"

namespace v3 {

inline constexpr std::string_view DATA_SIGNATURE_1_0 = "Vrilo3Data1.0";
inline constexpr std::string_view DATA_SIGNATURE_1_1 = "Vrilo3Data1.1";
inline constexpr std::size_t DATA_SIGNATURE_SIZE = 13;

// The native data file's name ends so; the file dialogs want the extension without its dot.
inline constexpr TextView DATA_FILE_SUFFIX = u".v3d";
inline constexpr TextView DATA_FILE_EXTENSION = DATA_FILE_SUFFIX.substr(1);

// Converts the bytes of a version 1.0 text from the ANSI code page.
using AnsiDecoder = std::function<Text(std::string_view)>;

// What a read found beyond the records it returned.
struct DataFileDamage {
    // Bytes after the last complete record: a field that runs past the end of the file
    // (a cut file, a damaged size, bytes that are no records). The file did not read
    // cleanly and must not be overwritten unseen.
    bool damaged = false;
    // Whether the dropped record got as far as an id of 0: the reader gives such an id
    // out before it finds the cut.
    bool cutRecordHadZeroId = false;
};

// The records of a data file's bytes, in file order, with ids as stored and the
// repairs applied (negative icon 0, negative created 0, modified not before created).
// A record cut off by the end of the bytes is dropped, and the rest of the bytes with
// it. Nothing when the signature is missing or unknown.
std::optional<std::vector<DataEntry>> parseDataFile(std::string_view bytes, const AnsiDecoder& ansiToText,
                                                    DataFileDamage* damage = nullptr);

// How many records the bytes of a data file hold, without decoding their texts: nothing
// when the signature is missing or unknown or the last record is cut off.
std::optional<std::size_t> countDataFileRecords(std::string_view bytes);

// True when `path`, in lower case, ends in DATA_FILE_EXTENSION (dot or not).
bool hasDataFileExtension(TextView path);

// Serialising in version 1.1. One-time records are never written.
void appendDataFileSignature(std::string& out);
// False (and nothing appended) for a one-time record.
bool appendDataRecord(std::string& out, const DataEntry& entry);

}  // namespace v3
