/*
 * Turns tab-separated text into a flat list of records and back. Reading decodes the bytes to
 * UTF-16, cuts them into lines, maps the header's names to cell positions, then fills a record per
 * row while a map of path keys finds or makes its parent folder. Parents are held as record
 * indexes until v3data::settleIds runs at the end. Writing is a single pass that builds each
 * folder's path from its parent's, so a parent must come before its children. Both directions
 * share the column table and the escape rules.
 */
#include "v3tsv/TsvFormat.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "base/Text.h"
#include "dataplugin/IsoTime.h"
#include "dataplugin/Names.h"

namespace v3tsv {

using v3data::Language;
using v3data::Message;
using v3data::Record;
using v3data::Records;

namespace {

// The values index kColumnNames and cellOf, and write() puts its cells out in this order, so a new
// column needs a name at the same place and a cell in write().
enum Column { Path, Title, Data, Options, Kind, Icon, Id, Created, Modified, ColumnCount };
constexpr std::array<std::u16string_view, ColumnCount> kColumnNames = {
    u"path", u"title", u"data", u"options", u"kind", u"icon", u"id", u"created", u"modified"};
constexpr std::u16string_view kOpen = u"+open";

constexpr Message kNoHeader{
    u"The first row must name the columns: path, title, data, options, kind, icon, id, created, modified.",
    u"最初の行には列名 (path、title、data、options、kind、icon、id、created、modified) が必要です。"};
constexpr Message kUnknownKind{u"Row %1: unknown kind \"%2\" (data, onetime, folder, history, +open on a folder).",
                               u"%1 行目: 不明な種類 \"%2\" です (data、onetime、folder、history、フォルダーには +open)。"};
constexpr Message kUnknownIcon{u"Row %1: unknown icon \"%2\".", u"%1 行目: 不明なアイコン \"%2\" です。"};
constexpr Message kBadNumber{u"Row %1: \"%2\" in the column %3 is not a whole number in range.",
                             u"%1 行目: %3 列の \"%2\" は範囲内の整数ではありません。"};
constexpr Message kBadTime{u"Row %1: \"%2\" in the column %3 is not a time such as 2026-01-31T12:00:00Z.",
                           u"%1 行目: %3 列の \"%2\" は 2026-01-31T12:00:00Z のような日時ではありません。"};

// ---- Cells

void appendEscaped(std::u16string& out, std::u16string_view text, bool inPath) {
    for (char16_t c : text) {
        switch (c) {
        // The backslash itself is doubled, or text such as C:\temp would read back with a tab in
        // place of \t.
        case u'\\': out += u"\\\\"; break;
        case u'\t': out += u"\\t"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'/':
            if (inPath) out += u"\\/";
            else out += u'/';
            break;
        default: out += c;
        }
    }
}

// The character an escape stands for, or 0 when it is not one.
char16_t escaped(char16_t c) {
    switch (c) {
    case u'\\': return u'\\';
    case u't': return u'\t';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u'/': return u'/';
    default: return 0;
    }
}

// A path's folder titles: "/A/B" and "A/B" give {A, B}; "" gives none.
std::vector<std::u16string> pathSegments(std::u16string_view path) {
    // An escaped slash joins the title instead of ending it: "/a\/b/c" gives {a/b, c}. A lone "/"
    // gives one folder with an empty title, and an unknown escape keeps its backslash.
    std::vector<std::u16string> segments;
    if (path.empty()) return segments;
    std::size_t i = path.front() == u'/' ? 1 : 0;
    segments.emplace_back();
    for (; i < path.size(); ++i) {
        if (path[i] == u'\\' && i + 1 < path.size() && escaped(path[i + 1])) {
            segments.back() += escaped(path[++i]);
        } else if (path[i] == u'/') {
            segments.emplace_back();
        } else {
            segments.back() += path[i];
        }
    }
    return segments;
}

// A key for the first `count` folders of a path that no title can fake: each title in
// its escaped path form, after a "/".
std::u16string pathKey(const std::vector<std::u16string>& segments, std::size_t count) {
    // Without the escapes, the single title "a/b" and the folders a and b would share the key
    // "/a/b"; here the first becomes "/a\/b". A count of 0 gives the empty key, which no folder
    // has.
    std::u16string key;
    for (std::size_t i = 0; i < count; ++i) {
        key += u'/';
        appendEscaped(key, segments[i], true);
    }
    return key;
}

std::u16string decode(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The division drops an odd last byte: FF FE 41 00 42 makes one unit, 0x0041. Units are
        // put together by hand, so the machine's byte order does not matter.
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                            (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        return text;
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return v3::fromUtf8(bytes);
}

// Two tabs in a row give an empty cell between them, so later cells keep their positions. The
// views point into the line's text and must not outlive it.
std::vector<std::u16string_view> splitCells(std::u16string_view line) {
    std::vector<std::u16string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find(u'\t', start);
        cells.push_back(line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
        if (tab == std::u16string_view::npos) return cells;
        start = tab + 1;
    }
}

std::u16string trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'"')) text.remove_suffix(1);
    return std::u16string(text);
}

// The whole cell has to be a number: "12x", " 12" and "+12" give nothing, and so does a value
// beyond 64 bits.
std::optional<std::int64_t> parseInteger(std::u16string_view text) {
    const std::string ascii = v3::toUtf8(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

// Checks and converts the typed cells of one row. Each reader returns true on an empty cell and
// leaves `out` alone, so the record keeps its default; on false, `error` holds the message with
// the row number.
class RowReader {
public:
    RowReader(Language language, std::size_t row) : language_(language), row_(row) {}

    bool number(std::u16string_view cell, Column column, std::int64_t low, std::int64_t high, std::int32_t& out) {
        if (cell.empty()) return true;
        const auto value = parseInteger(cell);
        // Compared as 64-bit values before narrowing, so 4294967297 is refused rather than turned
        // into 1.
        if (!value || *value < low || *value > high) return fail(kBadNumber, cell, column);
        out = static_cast<std::int32_t>(*value);
        return true;
    }

    bool time(std::u16string_view cell, Column column, std::int32_t& out) {
        if (cell.empty()) return true;
        if (const auto seconds = v3data::parseIsoTime(v3::toUtf8(cell))) {
            out = *seconds;
            return true;
        }
        if (const auto value = parseInteger(cell); value && *value >= INT32_MIN && *value <= INT32_MAX) {
            out = static_cast<std::int32_t>(*value);
            return true;
        }
        return fail(kBadTime, cell, column);
    }

    bool kind(std::u16string_view cell, std::uint32_t& out) {
        std::u16string_view name = cell;
        bool open = false;
        // "folder+open" loses its last five characters and becomes "folder" with `open` set. A
        // bare "+open" is not longer than the suffix, so it is looked up whole as a kind name.
        if (name.size() > kOpen.size() && name.substr(name.size() - kOpen.size()) == kOpen) {
            name.remove_suffix(kOpen.size());
            open = true;
        }
        if (name.empty() && !open) return true;  // data
        const auto bit = v3data::kindFromName(v3::toUtf8(name));
        if (!bit || (open && (*bit & (VRILO3_KIND_FOLDER | VRILO3_KIND_HISTORY)) == 0)) {
            error = kUnknownKind.in(language_, {std::u16string(rowText()), std::u16string(cell)});
            return false;
        }
        out = *bit | (open ? VRILO3_KIND_EXPANDED : 0);
        return true;
    }

    bool icon(std::u16string_view cell, std::int32_t& out) {
        if (cell.empty()) return true;
        if (const auto value = v3data::iconFromName(v3::toUtf8(cell))) {
            out = *value;
            return true;
        }
        // Numbers are accepted as well, because write() puts out a number for an icon that has no
        // name.
        if (const auto value = parseInteger(cell); value && *value >= -128 && *value <= 127) {
            out = static_cast<std::int32_t>(*value);
            return true;
        }
        error = kUnknownIcon.in(language_, {rowText(), std::u16string(cell)});
        return false;
    }

    std::u16string error;

private:
    std::u16string rowText() const { return v3::fromAscii(std::to_string(row_)); }
    bool fail(const Message& message, std::u16string_view cell, Column column) {
        error = message.in(language_, {rowText(), std::u16string(cell), std::u16string(kColumnNames[column])});
        return false;
    }

    Language language_;
    std::size_t row_;
};

}  // namespace

std::u16string escapeCell(std::u16string_view text) {
    std::u16string out;
    appendEscaped(out, text, false);
    return out;
}

std::u16string unescapeCell(std::u16string_view cell) {
    std::u16string out;
    out.reserve(cell.size());
    // One pass from the left, with ++i skipping the escaped character, so a doubled backslash
    // followed by n gives a backslash and an n, not a line feed. A single backslash at the end
    // stays.
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == u'\\' && i + 1 < cell.size() && escaped(cell[i + 1])) out += escaped(cell[++i]);
        else out += cell[i];
    }
    return out;
}

v3data::ReadResult TsvFormat::read(std::string_view bytes, Language language) const {
    const std::u16string text = decode(bytes);
    std::vector<std::u16string_view> lines;
    // A text that ends in a line feed yields one more, empty line, which is skipped later. With no
    // line feed left, `start` becomes size + 1 and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }

    // The header: the first row that is not empty.
    std::size_t row = 0;
    while (row < lines.size() && lines[row].empty()) ++row;
    std::array<int, ColumnCount> cellOf;
    // -1 marks a column that the header lacks; its cells then read as empty.
    cellOf.fill(-1);
    bool named = false;
    if (row < lines.size()) {
        const auto cells = splitCells(lines[row]);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::u16string name = v3::asciiLower(trimmed(cells[i]));
            for (int column = 0; column < ColumnCount; ++column) {
                // When a name appears twice, the first cell wins.
                if (name == kColumnNames[column] && cellOf[column] < 0) {
                    cellOf[column] = static_cast<int>(i);
                    named = true;
                }
            }
        }
    }
    if (!named || (cellOf[Title] < 0 && cellOf[Data] < 0)) return {std::nullopt, kNoHeader.in(language)};

    Records records;
    // Runs parallel to `records`: each push to one needs a push to the other. -1 means the top
    // level.
    std::vector<std::int64_t> parentIndexes;
    std::unordered_map<std::u16string, std::size_t> folderAt;  // path key -> index of its latest folder row
    for (++row; row < lines.size(); ++row) {
        if (lines[row].empty()) continue;
        const auto cells = splitCells(lines[row]);
        auto cell = [&](Column column) -> std::u16string_view {
            const int at = cellOf[column];
            return at >= 0 && static_cast<std::size_t>(at) < cells.size() ? cells[static_cast<std::size_t>(at)]
                                                                          : std::u16string_view();
        };
        // Rows count from 1 and include empty lines, so the number matches the line in the file:
        // with the header on the first line, the next one is row 2.
        RowReader reader(language, row + 1);
        Record record;
        if (!reader.kind(cell(Kind), record.kind) || !reader.icon(cell(Icon), record.icon) ||
            !reader.number(cell(Id), Id, INT32_MIN, INT32_MAX, record.id) ||
            !reader.time(cell(Created), Created, record.created) ||
            !reader.time(cell(Modified), Modified, record.modified))
            return {std::nullopt, reader.error};
        record.title = unescapeCell(cell(Title));
        record.data = unescapeCell(cell(Data));
        record.options = unescapeCell(cell(Options));

        // The folders of the path, made when no row above has made them.
        const std::vector<std::u16string> segments = pathSegments(cell(Path));
        std::int64_t parent = -1;
        if (const auto known = folderAt.find(pathKey(segments, segments.size())); known != folderAt.end())
            parent = static_cast<std::int64_t>(known->second);
        // When the whole path is known, `depth` starts past the end and the walk is skipped.
        // Otherwise it goes down from the first folder: for /A/B/C with only /A known, it finds A,
        // then adds B under A and C under B.
        for (std::size_t depth = parent < 0 ? 1 : segments.size() + 1; depth <= segments.size(); ++depth) {
            const std::u16string key = pathKey(segments, depth);
            auto found = folderAt.find(key);
            if (found == folderAt.end()) {
                Record folder;
                folder.kind = VRILO3_KIND_FOLDER;
                folder.title = segments[depth - 1];
                records.push_back(std::move(folder));
                parentIndexes.push_back(parent);
                found = folderAt.emplace(key, records.size() - 1).first;
            }
            parent = static_cast<std::int64_t>(found->second);
        }
        // Asked before `record` is moved into the list; its title is copied into `own` first for
        // the same reason.
        const bool folder = record.isFolder();
        std::vector<std::u16string> own = segments;
        own.push_back(record.title);
        records.push_back(std::move(record));
        parentIndexes.push_back(parent);
        // Assignment, not emplace: a later folder with the same path takes over, so the rows after
        // it go into that one and not into its older sibling.
        if (folder) folderAt[pathKey(own, own.size())] = records.size() - 1;
    }
    v3data::settleIds(records, parentIndexes);
    return {std::move(records), {}};
}

std::string TsvFormat::write(const Records& records) const {
    std::u16string out;
    out.reserve(records.size() * 160);
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        if (column) out += u'\t';
        out += kColumnNames[column];
    }
    out += u"\r\n";
    // The path of each folder's children, by folder id; the list is in tree order.
    std::unordered_map<std::int32_t, std::u16string> childPath;
    for (const Record& record : records) {
        // A parent id without an entry gives the empty path, so the row reads back at the top
        // level.
        const auto parent = childPath.find(record.parentId);
        const std::u16string path = parent == childPath.end() ? std::u16string() : parent->second;
        // Goes out without escaping, because childPath already holds it in escaped form.
        out += path;
        out += u'\t';
        appendEscaped(out, record.title, false);
        out += u'\t';
        appendEscaped(out, record.data, false);
        out += u'\t';
        appendEscaped(out, record.options, false);
        out += u'\t';
        if (const auto name = v3data::kindName(record.kind)) out += v3::fromAscii(*name);
        else out += v3::fromAscii(std::to_string(record.kind & ~VRILO3_KIND_EXPANDED));
        if (record.kind & VRILO3_KIND_EXPANDED) out += kOpen;
        out += u'\t';
        if (record.icon != 0) {
            if (const auto name = v3data::iconName(record.icon)) out += v3::fromAscii(*name);
            else out += v3::fromAscii(std::to_string(record.icon));
        }
        out += u'\t';
        out += v3::fromAscii(std::to_string(record.id));
        out += u'\t';
        out += v3::fromAscii(v3data::formatIsoTime(record.created));
        out += u'\t';
        out += v3::fromAscii(v3data::formatIsoTime(record.modified));
        out += u"\r\n";
        if (record.isFolder() && record.parentId != record.id) {
            std::u16string own = path + u'/';
            // A folder titled a/b has "a/b" in its title cell but "/a\/b" in its children's path
            // cells, so that pathSegments() sees one folder there.
            appendEscaped(own, record.title, true);
            childPath[record.id] = std::move(own);
        }
    }
    return "\xEF\xBB\xBF" + v3::toUtf8(out);
}

const TsvFormat& tsvFormat() {
    static const TsvFormat format;
    return format;
}

}  // namespace v3tsv
