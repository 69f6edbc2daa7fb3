#include "core/data/DataFile.h"

#include <algorithm>

#include "core/io/LittleEndian.h"

namespace v3 {

namespace {

Text decodeAnsi(std::string_view bytes, const AnsiDecoder& ansiToText) {
    return ansiToText ? ansiToText(bytes) : fromAscii(bytes);
}

// Which version the signature at the start of `bytes` names; nothing when none.
std::optional<bool> isUtf16Version(std::string_view bytes) {
    if (bytes.size() < DATA_SIGNATURE_SIZE) return std::nullopt;
    const std::string_view signature = bytes.substr(0, DATA_SIGNATURE_SIZE);
    if (signature == DATA_SIGNATURE_1_1) return true;
    if (signature == DATA_SIGNATURE_1_0) return false;
    return std::nullopt;
}

bool skipText(ByteReader& in) {
    std::uint32_t size = 0;
    std::string_view raw;
    return in.u32(size) && in.bytes(size, raw);
}

bool readText(ByteReader& in, bool utf16, const AnsiDecoder& ansiToText, Text& text) {
    std::uint32_t size = 0;
    std::string_view raw;
    if (!in.u32(size) || !in.bytes(size, raw)) return false;
    // Every unit is kept, a zero too: the size says where a text ends, and a text saved
    // again must come back whole.
    text = utf16 ? decodeUtf16Units(raw) : decodeAnsi(raw, ansiToText);
    return true;
}

bool readRecord(ByteReader& in, bool utf16, const AnsiDecoder& ansiToText, DataEntry& entry) {
    std::uint8_t kind = 0;
    std::uint8_t icon = 0;
    if (!in.u8(kind) || !in.u8(icon)) return false;
    entry.kind = kind;
    entry.icon = static_cast<std::int8_t>(icon);
    Text options;
    if (!in.i32(entry.id) || !in.i32(entry.parentId) || !in.i32(entry.created) || !in.i32(entry.modified) ||
        !readText(in, utf16, ansiToText, entry.title) || !readText(in, utf16, ansiToText, entry.data) ||
        !readText(in, utf16, ansiToText, options))
        return false;
    entry.options.set(std::move(options));
    return true;
}

// Created must be corrected before modified is compared with it: created -5 and modified -9 both
// become 0.
void repair(DataEntry& entry) {
    if (entry.icon < 0) entry.icon = 0;
    if (entry.created < 0) entry.created = 0;
    if (entry.modified < entry.created) entry.modified = entry.created;
}

void putText(std::string& out, const Text& text) {
    appendU32(out, static_cast<std::uint32_t>(text.size() * 2));
    appendUtf16Units(out, text.data(), text.size());
}

}  // namespace

std::optional<std::vector<DataEntry>> parseDataFile(std::string_view bytes, const AnsiDecoder& ansiToText,
                                                    DataFileDamage* damage) {
    if (damage) *damage = DataFileDamage{};
    const std::optional<bool> version = isUtf16Version(bytes);
    if (!version) return std::nullopt;
    const bool utf16 = *version;

    ByteReader in(bytes.substr(DATA_SIGNATURE_SIZE));
    std::vector<DataEntry> records;
    while (!in.atEnd()) {
        DataEntry entry;
        const std::size_t left = in.remaining();
        if (!readRecord(in, utf16, ansiToText, entry)) {  // cut off inside a record: keep those before
            constexpr std::size_t ID_END = 6;             // kind, icon and id
            if (damage) *damage = DataFileDamage{true, left >= ID_END && entry.id == 0};
            break;
        }
        repair(entry);
        records.push_back(std::move(entry));
    }
    return records;
}

std::optional<std::size_t> countDataFileRecords(std::string_view bytes) {
    if (!isUtf16Version(bytes)) return std::nullopt;
    constexpr std::size_t FIXED_FIELDS = 18;  // kind, icon, id, parent id and the two times
    ByteReader in(bytes.substr(DATA_SIGNATURE_SIZE));
    std::size_t count = 0;
    std::string_view fixed;
    for (; !in.atEnd(); ++count)
        if (!in.bytes(FIXED_FIELDS, fixed) || !skipText(in) || !skipText(in) || !skipText(in)) return std::nullopt;
    return count;
}

bool hasDataFileExtension(TextView path) { return endsWith(asciiLower(path), DATA_FILE_EXTENSION); }

void appendDataFileSignature(std::string& out) { out.append(DATA_SIGNATURE_1_1); }

bool appendDataRecord(std::string& out, const DataEntry& entry) {
    if (entry.kind & KIND_ONETIME) return false;
    out.push_back(static_cast<char>(entry.kind));
    out.push_back(static_cast<char>(entry.icon));
    appendU32(out, static_cast<std::uint32_t>(entry.id));
    appendU32(out, static_cast<std::uint32_t>(entry.parentId));
    appendU32(out, static_cast<std::uint32_t>(entry.created));
    appendU32(out, static_cast<std::uint32_t>(entry.modified));
    putText(out, entry.title);
    putText(out, entry.data);
    putText(out, entry.options.get());
    return true;
}

}  // namespace v3
