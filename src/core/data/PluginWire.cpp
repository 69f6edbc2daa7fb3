#include "core/data/PluginWire.h"

#include <algorithm>
#include <cstring>

#include "core/data/PluginRecords.h"
#include "core/io/LittleEndian.h"

namespace v3 {

namespace {

constexpr char REQUEST_MAGIC[4] = {'V', '3', 'P', 'Q'};
constexpr char REPLY_MAGIC[4] = {'V', '3', 'P', 'A'};
constexpr std::uint32_t WIRE_VERSION = 1;

enum class ListState : std::uint32_t { None = 0, Records = 1, UnknownLayout = 2 };

class Writer {
public:
    // The kind of buffer and the version of its layout.
    void header(const char (&magic)[4]) {
        bytes.append(magic, 4);
        u32(WIRE_VERSION);
    }
    void u32(std::uint32_t value) { appendU32(bytes, value); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void chars(const Vrilo3Char* chars, std::uint32_t length) {
        u32(length);
        appendUtf16Units(bytes, chars, length);
    }
    void text(const Text& value) {
        chars(reinterpret_cast<const Vrilo3Char*>(value.data()), static_cast<std::uint32_t>(value.size()));
    }
    // A plug-in's text: its characters, or only its length when it gave none or too many.
    void pluginText(const Vrilo3DataText& value) {
        const bool present = value.length == 0 || (value.chars && value.length <= MAX_PLUGIN_TEXT_LENGTH);
        u32(present ? 1 : 0);
        if (present) chars(value.chars, value.length);
        else u32(value.length);
    }
    std::string bytes;
};

class Reader : public ByteReader {
public:
    using ByteReader::ByteReader;
    bool header(const char (&magic)[4]) {
        std::string_view found;
        std::uint32_t version = 0;
        return bytes(4, found) && found == std::string_view(magic, 4) && u32(version) && version == WIRE_VERSION;
    }
    bool text(Text& value) {
        std::uint32_t length = 0;
        std::string_view units;
        if (!u32(length) || length > remaining() / 2 || !bytes(std::size_t{length} * 2, units)) return false;
        value = decodeUtf16Units(units);
        return true;
    }
    bool pluginText(Text& value, std::uint32_t& missing) {
        std::uint32_t present = 0;
        if (!u32(present)) return false;
        if (present == 1) return text(value);
        return present == 0 && u32(missing) && missing != 0;
    }
};

// Smallest size of one record on the wire: six numbers and four empty texts.
constexpr std::size_t MIN_RECORD_BYTES = 6 * 4 + 4 * 8;

// A list of either layout, read as far as its sizes say it goes.
void writeList(Writer& out, const Vrilo3DataList* list) {
    if (!list) {
        out.u32(static_cast<std::uint32_t>(ListState::None));
        return;
    }
    if (list->structSize < VRILO3_DATA_LIST_MIN_SIZE || list->recordSize < VRILO3_DATA_RECORD_MIN_SIZE ||
        list->recordSize % alignof(Vrilo3DataRecord) != 0 || (list->count > 0 && !list->records)) {
        out.u32(static_cast<std::uint32_t>(ListState::UnknownLayout));
        return;
    }
    out.u32(static_cast<std::uint32_t>(ListState::Records));
    out.u32(list->count);
    const std::size_t covered = std::min<std::size_t>(list->recordSize, sizeof(Vrilo3DataRecord));
    const auto* at = reinterpret_cast<const unsigned char*>(list->records);
    for (std::uint32_t i = 0; i < list->count; ++i, at += list->recordSize) {
        Vrilo3DataRecord record{};
        std::memcpy(&record, at, covered);
        out.u32(record.kind);
        out.i32(record.icon);
        out.i32(record.id);
        out.i32(record.parentId);
        out.i32(record.created);
        out.i32(record.modified);
        out.pluginText(record.title);
        out.pluginText(record.data);
        out.pluginText(record.options);
        out.pluginText(record.extra);
    }
    out.pluginText(list->structSize >= sizeof(Vrilo3DataList) ? list->extra : Vrilo3DataText{});
}

// False when the bytes are not a list; `unknownLayout` when the plug-in's list was of a
// layout the host could not read.
bool readList(Reader& in, PluginRecordBuffer& buffer, bool& unknownLayout) {
    std::uint32_t state = 0;
    if (!in.u32(state)) return false;
    unknownLayout = state == static_cast<std::uint32_t>(ListState::UnknownLayout);
    if (state != static_cast<std::uint32_t>(ListState::Records)) return state <= 2;
    std::uint32_t count = 0;
    if (!in.u32(count) || count > in.remaining() / MIN_RECORD_BYTES) return false;
    buffer.records.resize(count);
    for (PluginRecordBuffer::Record& record : buffer.records) {
        if (!in.u32(record.kind) || !in.i32(record.icon) || !in.i32(record.id) || !in.i32(record.parentId) ||
            !in.i32(record.created) || !in.i32(record.modified) || !in.pluginText(record.title, record.missingTitle) ||
            !in.pluginText(record.data, record.missingData) || !in.pluginText(record.options, record.missingOptions) ||
            !in.pluginText(record.extra, record.missingExtra))
            return false;
    }
    return in.pluginText(buffer.extra, buffer.missingExtra);
}

Vrilo3DataText viewOf(const Text& text, std::uint32_t missing) {
    if (missing) return {nullptr, missing};
    return {reinterpret_cast<const Vrilo3Char*>(text.c_str()), static_cast<std::uint32_t>(text.size())};
}

}  // namespace

const Vrilo3DataList* PluginRecordBuffer::list() {
    raw_.clear();
    raw_.reserve(records.size());
    for (const Record& r : records)
        raw_.push_back({r.kind, r.icon, r.id, r.parentId, r.created, r.modified, viewOf(r.title, r.missingTitle),
                        viewOf(r.data, r.missingData), viewOf(r.options, r.missingOptions),
                        viewOf(r.extra, r.missingExtra)});
    list_ = {sizeof(Vrilo3DataList),
             VRILO3_DATA_LIST_VERSION,
             sizeof(Vrilo3DataRecord),
             static_cast<std::uint32_t>(raw_.size()),
             raw_.data(),
             viewOf(extra, missingExtra)};
    return &list_;
}

std::string encodePluginRequest(PluginCall call, const Text& libraryPath, const Text& filePath,
                                const Vrilo3DataList* records) {
    Writer out;
    out.header(REQUEST_MAGIC);
    out.u32(static_cast<std::uint32_t>(call));
    out.text(libraryPath);
    out.text(filePath);
    writeList(out, records);
    return std::move(out.bytes);
}

std::optional<PluginRequest> decodePluginRequest(std::string_view bytes) {
    Reader in(bytes);
    PluginRequest request;
    std::uint32_t call = 0;
    bool unknownLayout = false;
    const bool known =
        in.header(REQUEST_MAGIC) && in.u32(call) &&
        (call == static_cast<std::uint32_t>(PluginCall::Read) || call == static_cast<std::uint32_t>(PluginCall::Write));
    if (!known || !in.text(request.libraryPath) || !in.text(request.filePath) ||
        !readList(in, request.records, unknownLayout) || unknownLayout || !in.atEnd())
        return std::nullopt;
    request.call = static_cast<PluginCall>(call);
    return request;
}

namespace {

enum class ReplyState : std::uint32_t { Failed = 0, Succeeded = 1, NotLoaded = 2 };

std::string encodeReply(ReplyState state, const Text& error, const Vrilo3DataList* records) {
    Writer out;
    out.header(REPLY_MAGIC);
    out.u32(static_cast<std::uint32_t>(state));
    out.text(error);
    writeList(out, records);
    return std::move(out.bytes);
}

}  // namespace

std::string encodePluginReply(bool succeeded, const Text& error, const Vrilo3DataList* records) {
    return encodeReply(succeeded ? ReplyState::Succeeded : ReplyState::Failed, error, records);
}

std::string encodeLibraryNotLoaded() { return encodeReply(ReplyState::NotLoaded, Text(), nullptr); }

std::optional<PluginReply> decodePluginReply(std::string_view bytes) {
    Reader in(bytes);
    PluginReply reply;
    std::uint32_t state = 0;
    if (!in.header(REPLY_MAGIC) || !in.u32(state) || state > static_cast<std::uint32_t>(ReplyState::NotLoaded) ||
        !in.text(reply.error) || !readList(in, reply.records, reply.unknownLayout) || !in.atEnd())
        return std::nullopt;
    reply.succeeded = state == static_cast<std::uint32_t>(ReplyState::Succeeded);
    reply.loaded = state != static_cast<std::uint32_t>(ReplyState::NotLoaded);
    return reply;
}

}  // namespace v3
