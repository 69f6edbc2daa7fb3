#include "core/data/DataFile.h"

#include <algorithm>

namespace v3 {

namespace {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool u8(std::uint8_t& value) {
        if (remaining() < 1) return false;
        value = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool u32(std::uint32_t& value) {
        if (remaining() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
        pos_ += 4;
        return true;
    }

    bool i32(std::int32_t& value) {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }

    bool bytes(std::size_t count, std::string_view& out) {
        if (remaining() < count) return false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Every unit is kept, a zero too: the size says where a text ends, and a text saved
// again must come back whole. An odd byte at the end of a UTF-16 text is left out.
Text decodeUtf16(std::string_view bytes) {
    Text text(bytes.size() / 2, u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    return text;
}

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
    text = utf16 ? decodeUtf16(raw) : decodeAnsi(raw, ansiToText);
    return true;
}

bool readRecord(ByteReader& in, bool utf16, const AnsiDecoder& ansiToText, DataEntry& entry) {
    std::uint8_t kind = 0;
    std::uint8_t icon = 0;
    if (!in.u8(kind) || !in.u8(icon)) return false;
    entry.kind = kind;
    entry.icon = static_cast<std::int8_t>(icon);
    return in.i32(entry.id) && in.i32(entry.parentId) && in.i32(entry.created) && in.i32(entry.modified) &&
           readText(in, utf16, ansiToText, entry.title) && readText(in, utf16, ansiToText, entry.data) &&
           readText(in, utf16, ansiToText, entry.options);
}

void repair(DataEntry& entry) {
    if (entry.icon < 0) entry.icon = 0;
    if (entry.created < 0) entry.created = 0;
    if (entry.modified < entry.created) entry.modified = entry.created;
}

void putU32(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

void putText(std::string& out, const Text& text) {
    putU32(out, static_cast<std::uint32_t>(text.size() * 2));
    const std::size_t at = out.size();
    out.resize(at + text.size() * 2);
    char* p = out.data() + at;
    for (char16_t unit : text) {
        *p++ = static_cast<char>(unit & 0xFF);
        *p++ = static_cast<char>(unit >> 8);
    }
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
            constexpr std::size_t ID_END = 6;  // kind, icon and id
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

bool hasDataFileExtension(TextView path) {
    return path.size() >= 3 && asciiLower(path.substr(path.size() - 3)) == u"v3d";
}

void appendDataFileSignature(std::string& out) { out.append(DATA_SIGNATURE_1_1); }

bool appendDataRecord(std::string& out, const DataEntry& entry) {
    if (entry.kind & KIND_ONETIME) return false;
    out.push_back(static_cast<char>(entry.kind));
    out.push_back(static_cast<char>(entry.icon));
    putU32(out, static_cast<std::uint32_t>(entry.id));
    putU32(out, static_cast<std::uint32_t>(entry.parentId));
    putU32(out, static_cast<std::uint32_t>(entry.created));
    putU32(out, static_cast<std::uint32_t>(entry.modified));
    putText(out, entry.title);
    putText(out, entry.data);
    putText(out, entry.options);
    return true;
}

}  // namespace v3
