/*
 * Carries records between a Format and the C list the program sees. A read loads the whole file,
 * has the Format decode it, keeps the records and builds a list whose pointers lead into them. A
 * write copies the program's list into records of its own, encodes them and replaces the file; it
 * leaves the list of the last read alone, so the program may pass that very list back. Both clear
 * the last error when they start, and end() keeps it.
 */
#include "dataplugin/PluginSession.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/FileBytes.h"
#include "base/Text.h"

namespace v3data {

namespace {

constexpr Message kCannotOpen{u"The file \"%1\" cannot be opened.", u"ファイル \"%1\" を開けません。"};
constexpr Message kCannotWrite{u"The file \"%1\" cannot be written.", u"ファイル \"%1\" に書き込めません。"};
constexpr Message kFailed{u"The plug-in failed: %1", u"プラグインの処理に失敗しました: %1"};
constexpr Message kUnknownList{u"The program handed over a list this plug-in does not know.",
                               u"このプラグインが知らない形式のリストが渡されました。"};

using v3::fromUtf8;

// Needs a zero-terminated path that is not null; both callers test for null first.
std::filesystem::path pathOf(const Vrilo3Char* path) { return std::filesystem::path(std::u16string(path)); }

// Only borrows: the string must not change or move while the list is in use.
Vrilo3DataText textOf(const std::u16string& text) {
    return {reinterpret_cast<const Vrilo3Char*>(text.c_str()), static_cast<std::uint32_t>(text.size())};
}

// Copies by length and looks for no terminator, so zeros inside a text survive.
std::u16string textFrom(const Vrilo3DataText& text) {
    if (!text.chars || text.length == 0) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text.chars), text.length);
}

}  // namespace

// No exception may cross the C interface: a failure is a null list or false, with the reason.
const Vrilo3DataList* PluginSession::read(const Vrilo3Char* path) {
    try {
        return readFile(path);
    } catch (const std::exception& error) {
        // An exception may come after the records were stored but before the list was complete, so
        // the partial state is dropped. The error is set afterwards and stays.
        end();
        error_ = kFailed.in(language_, {fromUtf8(error.what())});
        return nullptr;
    }
}

bool PluginSession::write(const Vrilo3Char* path, const Vrilo3DataList* list) {
    try {
        return writeFile(path, list);
    } catch (const std::exception& error) {
        // No end() here: the list from the last read may still be in use by the program.
        error_ = kFailed.in(language_, {fromUtf8(error.what())});
        return false;
    }
}

const Vrilo3DataList* PluginSession::readFile(const Vrilo3Char* path) {
    // The previous list goes first, so pointers the program got earlier are dead even when this
    // read fails.
    end();
    error_.clear();
    if (!path) return nullptr;
    const std::optional<std::string> bytes = v3::readWholeFile(pathOf(path));
    if (!bytes) {
        error_ = kCannotOpen.in(language_, {reinterpret_cast<const char16_t*>(path)});
        return nullptr;
    }
    ReadResult result = format_.read(*bytes, language_);
    if (!result.records) {
        error_ = std::move(result.error);
        return nullptr;
    }
    // The records must be in their final place before textOf takes pointers, because a short
    // string can keep its characters inside the object itself. From here to end() records_ must
    // not grow or be reordered.
    records_ = std::move(*result.records);
    extra_ = std::move(result.extra);
    raw_.reserve(records_.size());
    for (const Record& record : records_)
        raw_.push_back({record.kind, record.icon, record.id, record.parentId, record.created, record.modified,
                        textOf(record.title), textOf(record.data), textOf(record.options), textOf(record.extra)});
    // The sizes tell the program which fields are present and how far apart the records lie.
    list_ = {sizeof(Vrilo3DataList),
             VRILO3_DATA_LIST_VERSION,
             sizeof(Vrilo3DataRecord),
             static_cast<std::uint32_t>(raw_.size()),
             raw_.data(),
             textOf(extra_)};
    return &list_;
}

void PluginSession::end() {
    // The raw records point into records_, so they go first. Calling this again on an empty
    // session does nothing more.
    raw_.clear();
    raw_.shrink_to_fit();
    records_.clear();
    records_.shrink_to_fit();
    extra_.clear();
    list_ = {};
}

bool PluginSession::writeFile(const Vrilo3Char* path, const Vrilo3DataList* list) {
    error_.clear();
    const std::optional<Records> records = recordsOf(list);
    if (!path || !records) {
        error_ = kUnknownList.in(language_);
        return false;
    }
    // Encoding comes before opening, because opening truncates: if the Format throws, the old file
    // is still whole.
    const std::string bytes = format_.write(*records, extraOf(list));
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer and can fail, on a full disk for instance. Left to the
    // destructor, that failure would go unnoticed.
    if (out) out.close();
    if (!out) {
        error_ = kCannotWrite.in(language_, {reinterpret_cast<const char16_t*>(path)});
        return false;
    }
    return true;
}

// A program of the first layout hands over records without `extra`; its lists are read
// as far as they go.
std::optional<Records> PluginSession::recordsOf(const Vrilo3DataList* list) {
    // The record size is used as a stride, so it must be a multiple of the alignment or later
    // records would be misaligned. An empty list may have a null record pointer.
    if (!list || list->structSize < VRILO3_DATA_LIST_MIN_SIZE || list->recordSize < VRILO3_DATA_RECORD_MIN_SIZE ||
        list->recordSize % alignof(Vrilo3DataRecord) != 0 || (list->count > 0 && !list->records))
        return std::nullopt;
    const bool withExtra = list->recordSize >= sizeof(Vrilo3DataRecord);
    Records records;
    records.reserve(list->count);
    const auto* at = reinterpret_cast<const unsigned char*>(list->records);
    // Steps by the program's record size, not this build's, so longer records are walked correctly
    // and their additional fields ignored.
    for (std::uint32_t i = 0; i < list->count; ++i, at += list->recordSize) {
        const auto& raw = *reinterpret_cast<const Vrilo3DataRecord*>(at);
        records.push_back({raw.kind, raw.icon, raw.id, raw.parentId, raw.created, raw.modified, textFrom(raw.title),
                           textFrom(raw.data), textFrom(raw.options),
                           withExtra ? textFrom(raw.extra) : std::u16string()});
    }
    return records;
}

std::u16string PluginSession::extraOf(const Vrilo3DataList* list) {
    // A shorter structure ends before the extra field, which must then not be read.
    if (!list || list->structSize < sizeof(Vrilo3DataList)) return {};
    return textFrom(list->extra);
}

void PluginSession::copyOut(std::u16string_view text, Vrilo3Char* buffer, std::int32_t size) {
    if (!buffer || size <= 0) return;
    // The size counts the terminator: "Lines" into a buffer of 5 gives "Line" and a zero, and a
    // size of 1 gives just the zero.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), count, reinterpret_cast<char16_t*>(buffer));
    buffer[count] = 0;
}

}  // namespace v3data
