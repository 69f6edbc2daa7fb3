/*
 * Reads a tab-separated table into a tree of records and writes such a table back. Reading decodes
 * the bytes, maps the header's names to columns, then takes row by row: the cells are checked into
 * a record, its parent is found by id or by path, and the record joins the tree. The first faulty
 * row refuses the whole file. Writing is a single pass that names a parent by path while the
 * reader would find the same folder by it, and by id otherwise. A parent named by id must
 * therefore stand above its children in both directions.
 */
#include "v3tsv/TsvFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "base/Text.h"
#include "dataplugin/IsoTime.h"
#include "dataplugin/Names.h"
#include "v3tsv/TsvRows.h"

namespace v3tsv {

using v3data::Language;
using v3data::Message;
using v3data::Record;
using v3data::Records;

namespace {

// The first nine in the order older versions wrote them.
enum Column { Path, Title, Data, Options, Kind, Icon, Id, Created, Modified, Parent, ColumnCount };
// Indexed by Column, so the order must match the enum. Its first nine names are also compared with
// the header to recognise the older form.
constexpr std::array<std::u16string_view, ColumnCount> kColumnNames = {u"path",     u"title", u"data", u"options",
                                                                       u"kind",     u"icon",  u"id",   u"created",
                                                                       u"modified", u"parent"};
// Parent comes right after the older nine in the enum, so its value is their number, 9. A column
// put before it would change which headers count as older.
constexpr std::size_t kOlderColumnCount = Parent;
// The order written now: the texts first, as a person reading the sheet wants them. Any
// columns of it, in this order, are not the older form's.
constexpr std::array<Column, ColumnCount> kWrittenOrder = {Title, Data, Options, Path,    Parent,
                                                           Kind,  Icon, Id,      Created, Modified};
// Suffix of a kind cell for an expanded folder, as in "folder+open".
constexpr std::u16string_view kOpen = u"+open";

constexpr Message kNoHeader{
    u"The first row must name the columns: title, data, options, path, parent, kind, icon, id, created, modified.",
    u"最初の行には列名 (title、data、options、path、parent、kind、icon、id、created、modified) が必要です。"};
constexpr Message kUnknownKind{
    u"Row %1: unknown kind \"%2\" (data, onetime, folder, history, +open on a folder).",
    u"%1 行目: 不明な種類 \"%2\" です (data、onetime、folder、history、フォルダーには +open)。"};
constexpr Message kUnknownIcon{u"Row %1: unknown icon \"%2\".", u"%1 行目: 不明なアイコン \"%2\" です。"};
// %1 is the row, %2 the cell and %3 the column's name, in the order CellValues::fail passes them.
constexpr Message kBadNumber{u"Row %1: \"%2\" in the column %3 is not a whole number in range.",
                             u"%1 行目: %3 列の \"%2\" は範囲内の整数ではありません。"};
constexpr Message kBadTime{u"Row %1: \"%2\" in the column %3 is not a time such as 2026-01-31T12:00:00Z.",
                           u"%1 行目: %3 列の \"%2\" は 2026-01-31T12:00:00Z のような日時ではありません。"};
constexpr Message kUnknownParent{u"Row %1: the parent %2 is the id of no folder row above it.",
                                 u"%1 行目: parent の %2 は、上にあるどのフォルダーの行の id でもありません。"};
constexpr Message kTooDeep{u"Row %1: the folders are nested more than %2 levels deep.",
                           u"%1 行目: フォルダーの入れ子が %2 階層を超えています。"};
constexpr Message kUnclosedQuote{u"Row %1: a cell that starts with a quote has no closing quote.",
                                 u"%1 行目: 引用符で始まるセルに閉じる引用符がありません。"};
constexpr Message kTextAfterQuote{u"Row %1: text follows the closing quote of a cell.",
                                  u"%1 行目: セルの閉じる引用符の後に文字があります。"};
constexpr Message kBadUtf8{u"Row %1: the file is not valid UTF-8 at byte %2.",
                           u"%1 行目: ファイルの %2 バイト目が正しい UTF-8 ではありません。"};
constexpr Message kBadUtf16{u"Row %1: the file is not valid UTF-16 at byte %2.",
                            u"%1 行目: ファイルの %2 バイト目が正しい UTF-16 ではありません。"};

std::u16string numberText(std::size_t value) { return v3::fromAscii(std::to_string(value)); }

// ---- Texts of the older form

// The character a backslash escape of the older form stands for, or 0 when it is none.
char16_t olderEscape(char16_t c) {
    switch (c) {
    case u'\\':
        return u'\\';
    case u't':
        return u'\t';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u'/':
        return u'/';
    default:
        return 0;
    }
}

// In a path of either form: "\\" and "\/".
char16_t pathEscape(char16_t c) { return c == u'\\' || c == u'/' ? c : 0; }

std::u16string unescapeOlder(std::u16string_view cell) {
    std::u16string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // A backslash before any other character, or at the end of the cell, stays as it is: "\d"
        // is kept, while "\\n" becomes a backslash and an n, because both characters of an escape
        // are consumed at once.
        if (cell[i] == u'\\' && i + 1 < cell.size() && olderEscape(cell[i + 1])) out += olderEscape(cell[++i]);
        else out += cell[i];
    }
    return out;
}

// A path's folder titles: "/A/B" and "A/B" give {A, B}; "" gives none.
std::vector<std::u16string> pathSegments(std::u16string_view path, CellForm form) {
    std::vector<std::u16string> segments;
    if (path.empty()) return segments;
    // In the spreadsheet form "\t" within a path is plain text, since only backslash and slash are
    // escaped there.
    const auto escape = form == CellForm::Escaped ? olderEscape : pathEscape;
    std::size_t i = path.front() == u'/' ? 1 : 0;
    // One segment exists before the loop, so "/" gives a single empty title and "A/" gives {A,
    // ""}. Folders without a title thus survive the way through a path.
    segments.emplace_back();
    for (; i < path.size(); ++i) {
        if (path[i] == u'\\' && i + 1 < path.size() && escape(path[i + 1])) segments.back() += escape(path[++i]);
        else if (path[i] == u'/') segments.emplace_back();
        else segments.back() += path[i];
    }
    return segments;
}

void appendPathTitle(std::u16string& out, std::u16string_view title) {
    for (char16_t c : title) {
        // Without the backslash a slash in a title would split it in two when read: "a/b" is
        // written as "a\/b".
        if (c == u'\\' || c == u'/') out += u'\\';
        out += c;
    }
}

// Used on header names. Quotes are stripped along with spaces, so a name matches whether or not it
// is wrapped in them.
std::u16string trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'"')) text.remove_suffix(1);
    return std::u16string(text);
}

std::optional<std::int64_t> parseInteger(std::u16string_view text) {
    const std::string ascii = v3::toUtf8(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The whole text must be the number: "12a", " 12", "+5" and the empty text all give nothing,
    // as do values beyond 64 bits.
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

// ---- Cells of one row as record fields

class CellValues {
public:
    // Each check below returns true and leaves `out` alone for an empty cell, so the record's
    // default stands. After a false, `error` holds the finished message naming this row.
    CellValues(Language language, std::size_t row) : language_(language), row_(row) {}

    bool number(std::u16string_view cell, Column column, std::int64_t low, std::int64_t high, std::int32_t& out) {
        if (cell.empty()) return true;
        const auto value = parseInteger(cell);
        // The range is tested on the 64-bit value, before the narrowing below could wrap it:
        // 2147483648 is refused instead of turning negative.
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
        // A whole number is accepted in place of a written time and stored unchanged, provided it
        // fits 32 bits.
        if (const auto value = parseInteger(cell); value && *value >= INT32_MIN && *value <= INT32_MAX) {
            out = static_cast<std::int32_t>(*value);
            return true;
        }
        return fail(kBadTime, cell, column);
    }

    bool kind(std::u16string_view cell, std::uint32_t& out) {
        std::u16string_view name = cell;
        bool open = false;
        // The cell must be longer than the suffix, so a bare "+open" is not cut but looked up as a
        // kind name itself. "folder+open" leaves "folder".
        if (name.size() > kOpen.size() && name.substr(name.size() - kOpen.size()) == kOpen) {
            name.remove_suffix(kOpen.size());
            open = true;
        }
        if (name.empty() && !open) return true;  // data
        const auto bit = v3data::kindFromName(v3::toUtf8(name));
        // The suffix is accepted only on kinds that have the folder or history bit, so "data+open"
        // is refused.
        if (!bit || (open && (*bit & (VRILO3_KIND_FOLDER | VRILO3_KIND_HISTORY)) == 0)) {
            error = kUnknownKind.in(language_, {numberText(row_), std::u16string(cell)});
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
        // Numbers in the range of a signed byte are accepted too, since the writer falls back to a
        // number for an icon without a name.
        if (const auto value = parseInteger(cell); value && *value >= -128 && *value <= 127) {
            out = static_cast<std::int32_t>(*value);
            return true;
        }
        error = kUnknownIcon.in(language_, {numberText(row_), std::u16string(cell)});
        return false;
    }

    std::u16string error;

private:
    // Returns false every time, so that a check can report and leave in one statement.
    bool fail(const Message& message, std::u16string_view cell, Column column) {
        error = message.in(language_, {numberText(row_), std::u16string(cell), std::u16string(kColumnNames[column])});
        return false;
    }

    Language language_;
    std::size_t row_;
};

// ---- The tree the rows make

// A folder by its title under its parent (a record index, -1 for the top level).
struct FolderKey {
    std::int64_t parent;
    std::u16string title;
    friend bool operator==(const FolderKey&, const FolderKey&) = default;
};
struct FolderKeyHash {
    std::size_t operator()(const FolderKey& key) const {
        // The multiplication spreads small neighbouring parent values over all the bits, so
        // folders of the same title under different parents seldom share a hash. A parent of -1
        // wraps to the largest value, which is well defined for the unsigned type.
        return std::hash<std::u16string>{}(key.title) ^ (static_cast<std::size_t>(key.parent) * 0x9E3779B97F4A7C15ull);
    }
};

// Records with their parents by path or by id, no deeper than the program keeps them.
// Each path segment is looked up once: a path of N folders costs N lookups.
class TreeAssembler {
public:
    // Runs parallel to `parentIndexes` and `depths_`: entry i of each is about the same record.
    // add() extends all three together, so records should be added through it alone.
    Records records;
    std::vector<std::int64_t> parentIndexes;

    // The folder a path names, made where no row has; nothing when it is too deep.
    std::optional<std::int64_t> parentByPath(const std::vector<std::u16string>& segments) {
        // Tested before anything is made, so a path that is refused leaves no folders behind. A
        // path of exactly the limit passes, just as tooDeepUnder() lets a record lie inside that
        // many folders.
        if (segments.size() > VRILO3_MAX_FOLDER_DEPTH) return std::nullopt;
        std::int64_t parent = -1;
        for (const std::u16string& title : segments) {
            FolderKey key{parent, title};
            if (const auto found = named_.find(key); found != named_.end()) {
                parent = static_cast<std::int64_t>(found->second);
                continue;
            }
            Record folder;
            folder.kind = VRILO3_KIND_FOLDER;
            folder.title = title;
            // add() registers the new folder by title, so later rows with the same path find it
            // instead of making another.
            parent = add(std::move(folder), parent);
        }
        return parent;
    }

    // The latest folder row with that id; nothing when there is none.
    std::optional<std::int64_t> parentById(std::int32_t id) const {
        const auto found = withId_.find(id);
        if (found == withId_.end()) return std::nullopt;
        return static_cast<std::int64_t>(found->second);
    }

    // Whether a record under `parent` would lie inside more folders than the limit.
    bool tooDeepUnder(std::int64_t parent) const {
        // A top-level folder has depth 0 and its children 1, so the parent's depth plus one is the
        // number of folders around the new record. The top level, -1, has no entry in `depths_`
        // and cannot be too deep.
        return parent >= 0 && depths_[static_cast<std::size_t>(parent)] + 1 > VRILO3_MAX_FOLDER_DEPTH;
    }

    // Adds a record under a parent that is already in, or under -1 for the top level, and returns
    // its index. A folder takes over its title and id from an earlier one, so later rows attach to
    // the latest; PathsWritten follows the same rule when writing.
    std::int64_t add(Record record, std::int64_t parent) {
        const std::size_t index = records.size();
        const bool folder = record.isFolder();
        if (folder) {
            named_[FolderKey{parent, record.title}] = index;
            // Id 0 is not registered, so a parent cell of "0" finds no folder.
            if (record.id != 0) withId_[record.id] = index;
        }
        depths_.push_back(parent < 0 ? 0 : depths_[static_cast<std::size_t>(parent)] + 1);
        // The record is moved from here, so its title and id have to be registered before this.
        records.push_back(std::move(record));
        parentIndexes.push_back(parent);
        return static_cast<std::int64_t>(index);
    }

private:
    std::unordered_map<FolderKey, std::size_t, FolderKeyHash> named_;
    std::unordered_map<std::int32_t, std::size_t> withId_;
    std::vector<std::size_t> depths_;  // folders above each record
};

bool allEmpty(const TsvRow& row) {
    // Also true for a row without cells.
    return std::all_of(row.cells.begin(), row.cells.end(), [](const std::u16string& cell) { return cell.empty(); });
}

v3data::ReadResult refused(std::u16string error) { return {std::nullopt, std::move(error), {}}; }

}  // namespace

v3data::ReadResult TsvFormat::read(std::string_view bytes, Language language) const {
    const DecodedText decoded = decodeText(bytes);
    TsvRowReader rows(decoded.text);
    // Where the text stops, the first invalid byte or a row that cannot be read.
    auto stopped = [&](std::size_t rowInProgress) {
        // An invalid byte is reported ahead of a row fault, since a text that stops there can
        // leave a quote open merely as a consequence. The offset counts from 0 and is shown from
        // 1.
        if (decoded.badByte)
            return refused((decoded.utf16 ? kBadUtf16 : kBadUtf8)
                               .in(language, {numberText(rowInProgress), numberText(*decoded.badByte + 1)}));
        const Message& fault = rows.fault() == TsvRowReader::Fault::UnclosedQuote ? kUnclosedQuote : kTextAfterQuote;
        return refused(fault.in(language, {numberText(rowInProgress)}));
    };
    // next() gives nothing both at the end of the text and at a fault, so each loop over the rows
    // is followed by this check; without it a damaged file would pass as a shorter one.
    auto atEnd = [&]() -> std::optional<v3data::ReadResult> {
        if (rows.fault() != TsvRowReader::Fault::None) return stopped(rows.faultRow());
        if (decoded.badByte) return stopped(rows.rowsRead() + 1);
        return std::nullopt;
    };

    // The header: the first row with a name in it.
    std::optional<TsvRow> header;
    while ((header = rows.next())) {
        // With an invalid byte, a row that did not end is the one the text broke off in. It is
        // refused rather than taken with part of its cells.
        if (decoded.badByte && !header->ended) return stopped(header->number);
        if (!allEmpty(*header)) break;
    }
    if (!header) {
        if (auto failure = atEnd()) return std::move(*failure);
        return refused(kNoHeader.in(language));
    }
    std::array<int, ColumnCount> cellOf;
    // -1 marks a column the header does not have; its cells then read as empty.
    cellOf.fill(-1);
    bool named = false;
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < header->cells.size(); ++i) {
        names.push_back(v3::asciiLower(trimmed(header->cells[i])));
        for (int column = 0; column < ColumnCount; ++column) {
            // When a name occurs twice the first column counts. Columns with other names match
            // nothing and are ignored.
            if (names.back() == kColumnNames[column] && cellOf[column] < 0) {
                cellOf[column] = static_cast<int>(i);
                named = true;
            }
        }
    }
    if (!named || (cellOf[Title] < 0 && cellOf[Data] < 0)) return refused(kNoHeader.in(language));
    // Only exactly nine names in the older order select the escaped form. The writer's own header
    // has ten and starts with "title", so it cannot be mistaken for it.
    const bool older =
        names.size() == kOlderColumnCount && std::equal(names.begin(), names.end(), kColumnNames.begin());
    const CellForm form = older ? CellForm::Escaped : CellForm::Spreadsheet;
    // Must happen before the first data row is read, as the form decides how cells are taken.
    rows.setForm(form);

    TreeAssembler tree;
    while (const std::optional<TsvRow> row = rows.next()) {
        if (decoded.badByte && !row->ended) return stopped(row->number);
        if (allEmpty(*row)) continue;
        auto cell = [&](Column column) -> std::u16string_view {
            // A row may have fewer cells than the header; those beyond its end read as empty.
            const int at = cellOf[column];
            return at >= 0 && static_cast<std::size_t>(at) < row->cells.size()
                       ? row->cells[static_cast<std::size_t>(at)]
                       : std::u16string_view();
        };
        // Paths do not go through here: pathSegments() resolves their escapes itself, and undoing
        // them first would turn an escaped slash into a separator.
        auto text = [&](Column column) { return older ? unescapeOlder(cell(column)) : std::u16string(cell(column)); };
        CellValues values(language, row->number);
        Record record;
        std::int32_t parentId = 0;
        // The chain stops at the first failing cell, so `error` describes that one.
        if (!values.kind(cell(Kind), record.kind) || !values.icon(cell(Icon), record.icon) ||
            !values.number(cell(Id), Id, INT32_MIN, INT32_MAX, record.id) ||
            !values.number(cell(Parent), Parent, INT32_MIN, INT32_MAX, parentId) ||
            !values.time(cell(Created), Created, record.created) ||
            !values.time(cell(Modified), Modified, record.modified))
            return refused(values.error);
        record.title = text(Title);
        record.data = text(Data);
        record.options = text(Options);

        std::optional<std::int64_t> parent;
        // The cell is tested and not `parentId`, which is 0 for an empty cell as well as for "0".
        // A filled parent cell wins over the path.
        if (!cell(Parent).empty()) {
            parent = tree.parentById(parentId);
            if (!parent)
                return refused(kUnknownParent.in(language, {numberText(row->number), std::u16string(cell(Parent))}));
        } else {
            // An empty path has no segments and gives -1, the top level. Folders the path names
            // that no row has declared are added just before this record.
            parent = tree.parentByPath(pathSegments(cell(Path), form));
        }
        // No parent here means the path was too long; the second test catches a parent given by id
        // that already lies at the limit.
        if (!parent || tree.tooDeepUnder(*parent))
            return refused(kTooDeep.in(language, {numberText(row->number), numberText(VRILO3_MAX_FOLDER_DEPTH)}));
        tree.add(std::move(record), *parent);
    }
    // The loop also ends at a row that cannot be read, so the tree is complete only once this has
    // passed.
    if (auto failure = atEnd()) return std::move(*failure);
    // Until now parents are record indexes, because ids may be 0 or repeated, and folders made
    // from a path have none of their own. This has to come before the records are moved out.
    v3data::settleIds(tree.records, tree.parentIndexes);
    return {std::move(tree.records), {}, {}};
}

namespace {

// The path cells of the writer: a folder's path for its children while it is short
// enough and still names it (no later folder of the same title under the same parent
// has taken the path over).
class PathsWritten {
public:
    // The path cell for a child of the folder `parentId`; nothing when the row must name
    // its parent by id; "" at the top level.
    std::optional<std::u16string> childPath(std::int32_t parentId) const {
        const auto found = folders_.find(parentId);
        if (found == folders_.end() || !found->second.childPath) return std::nullopt;
        // Paths are short, so the walk up is too.
        for (auto at = found; at != folders_.end(); at = folders_.find(at->second.parentId)) {
            // Every folder on the way up must still be the latest of its title. With folders 1 and
            // 2 both titled "A" at the top level, "/A" leads the reader to 2 once that row is
            // written, so a later child of 1 has to name its parent by id. The same holds for
            // folders deeper inside 1.
            const auto latest = latest_.find(FolderKey{at->second.parentId, at->second.title});
            if (latest == latest_.end() || latest->second != at->first) return std::nullopt;
        }
        return found->second.childPath;
    }

    bool above(std::int32_t id) const { return folders_.count(id) != 0; }

    // A folder row written at the top level (parentId -1) or under `parentId`.
    void folderWritten(const Record& folder, std::int32_t parentId) {
        Folder entry{parentId, folder.title, std::nullopt};
        const auto parent = folders_.find(parentId);
        // Null when the parent has no path itself. The folder then gets none either, and
        // everything below it is placed by id.
        const std::u16string* parentPath = parentId == -1 ? &kTop
                                           : parent != folders_.end() && parent->second.childPath
                                               ? &*parent->second.childPath
                                               : nullptr;
        // A cheap first test on the unescaped length. Escaping can only lengthen the title, so
        // what fails here would fail below too, and the test below decides for the rest.
        if (parentPath && parentPath->size() + 1 + folder.title.size() <= kLongestPath) {
            std::u16string path = *parentPath + u'/';
            appendPathTitle(path, folder.title);
            if (path.size() <= kLongestPath) entry.childPath = std::move(path);
        }
        // A repeated id replaces the earlier folder, as it does in the reader's lookup by id.
        folders_.insert_or_assign(folder.id, std::move(entry));
        latest_.insert_or_assign(FolderKey{parentId, folder.title}, folder.id);
    }

private:
    struct Folder {
        std::int32_t parentId;
        std::u16string title;
        std::optional<std::u16string> childPath;
    };
    static inline const std::u16string kTop;
    std::unordered_map<std::int32_t, Folder> folders_;
    std::unordered_map<FolderKey, std::int32_t, FolderKeyHash> latest_;  // parent id as the key's parent
};

}  // namespace

std::string TsvFormat::write(const Records& records, std::u16string_view) const {
    std::u16string out;
    out.reserve(records.size() * 160);
    for (std::size_t i = 0; i < kWrittenOrder.size(); ++i) {
        if (i) out += u'\t';
        out += kColumnNames[kWrittenOrder[i]];
    }
    out += u"\r\n";
    PathsWritten paths;
    std::array<std::u16string, ColumnCount> cells;
    for (const Record& record : records) {
        // The cells are reused from record to record. Path, Parent and Icon are filled only for
        // some, so an old value would otherwise show up in the next row.
        for (std::u16string& cell : cells) cell.clear();
        // A record whose folder is not above it goes to the top level: the reader could
        // not place it anywhere else.
        const bool placed = record.parentId != -1 && paths.above(record.parentId);
        // A misplaced folder is also passed to folderWritten() with -1, so its children get paths
        // that start at the top level, where the reader will put it.
        const std::int32_t parentId = placed ? record.parentId : -1;
        if (placed) {
            // Just one of the two cells is filled.
            if (auto path = paths.childPath(parentId)) cells[Path] = std::move(*path);
            else cells[Parent] = v3::fromAscii(std::to_string(parentId));
        }
        cells[Title] = record.title;
        cells[Data] = record.data;
        cells[Options] = record.options;
        // The expanded bit is masked out of the number because it is added separately as the
        // suffix.
        if (const auto name = v3data::kindName(record.kind)) cells[Kind] = v3::fromAscii(*name);
        else cells[Kind] = v3::fromAscii(std::to_string(record.kind & ~VRILO3_KIND_EXPANDED));
        if (record.kind & VRILO3_KIND_EXPANDED) cells[Kind] += kOpen;
        if (record.icon != 0) {
            if (const auto name = v3data::iconName(record.icon)) cells[Icon] = v3::fromAscii(*name);
            else cells[Icon] = v3::fromAscii(std::to_string(record.icon));
        }
        cells[Id] = v3::fromAscii(std::to_string(record.id));
        cells[Created] = v3::fromAscii(v3data::formatIsoTime(record.created));
        cells[Modified] = v3::fromAscii(v3data::formatIsoTime(record.modified));
        // The same order as the header loop, so each cell lands under its name.
        for (std::size_t i = 0; i < kWrittenOrder.size(); ++i) {
            if (i) out += u'\t';
            appendCell(out, cells[kWrittenOrder[i]]);
        }
        out += u"\r\n";
        // Registered only after its own row is out, so a folder that names itself as parent is not
        // found above and goes to the top level.
        if (record.isFolder()) paths.folderWritten(record, parentId);
    }
    // The UTF-8 byte-order mark lets spreadsheet programs tell the text from one in a local code
    // page.
    return "\xEF\xBB\xBF" + v3::toUtf8(out);
}

const TsvFormat& tsvFormat() {
    // Built on the first call and shared from then on; C++ makes this initialisation thread-safe.
    static const TsvFormat format;
    return format;
}

}  // namespace v3tsv
