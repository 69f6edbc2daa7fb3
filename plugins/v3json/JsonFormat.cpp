#include "v3json/JsonFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "base/Text.h"
#include "dataplugin/IsoTime.h"
#include "dataplugin/Names.h"

namespace v3json {

using v3data::Language;
using v3data::Message;
using v3data::Record;
using v3data::Records;
using Json = nlohmann::json;

namespace {

// Kind bits other than KIND_EXPANDED; a value with not exactly one is written as a number.
constexpr std::uint32_t kKindBits = 0x0F;

// ---- Messages, English and Japanese

constexpr Message kNotJson{u"The file is not valid JSON (line %1, column %2): %3",
                           u"ファイルが正しい JSON ではありません (%1 行、%2 列): %3"};
constexpr Message kNotJsonAnywhere{u"The file is not valid JSON: %1", u"ファイルが正しい JSON ではありません: %1"};
constexpr Message kNotThisFormat{
    u"The file is not a Vrilo3 JSON file: the top level must be an object with an \"items\" list.",
    u"Vrilo3 JSON のファイルではありません。最上位は \"items\" の配列を持つオブジェクトでなければなりません。"};
constexpr Message kNewerVersion{
    u"The file is in version %1 of the Vrilo3 JSON format, which this plug-in does not know yet.",
    u"ファイルは Vrilo3 JSON 形式のバージョン %1 で書かれており、このプラグインはまだ対応していません。"};
constexpr Message kWrongType{u"%1: \"%2\" must be %3.", u"%1: \"%2\" は%3でなければなりません。"};
constexpr Message kItemNotObject{u"%1: an item must be an object.",
                                 u"%1: 項目はオブジェクトでなければなりません。"};
constexpr Message kUnknownKind{u"%1: unknown kind \"%2\" (data, onetime, folder or history).",
                               u"%1: 不明な種類 \"%2\" です (data、onetime、folder、history のいずれか)。"};
constexpr Message kUnknownIcon{u"%1: unknown icon \"%2\".", u"%1: 不明なアイコン \"%2\" です。"};
constexpr Message kBadTime{u"%1: \"%2\" must be a time such as 2026-01-31T12:00:00Z.",
                           u"%1: \"%2\" は 2026-01-31T12:00:00Z のような日時でなければなりません。"};
constexpr Message kOutOfRange{u"%1: \"%2\" is out of range.", u"%1: \"%2\" が範囲外です。"};
constexpr Message kChildrenOnData{u"%1: only folders have \"children\".",
                                  u"%1: \"children\" を持てるのはフォルダーだけです。"};

constexpr Message kText{u"a text", u"文字列"};
constexpr Message kNumber{u"a whole number", u"整数"};
constexpr Message kBoolean{u"true or false", u"true または false"};
constexpr Message kList{u"a list", u"配列"};


std::u16string u16(std::string_view utf8) { return v3::fromUtf8(utf8); }

// ---- Writing

void appendEscaped(std::string& out, const std::u16string& text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out.push_back('"');
}

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }
    void key(int depth, const char* name) {
        out_ += ",\n";
        indent(depth);
        out_.push_back('"');
        out_ += name;
        out_ += "\": ";
    }
    void firstKey(int depth, const char* name) {
        indent(depth);
        out_.push_back('"');
        out_ += name;
        out_ += "\": ";
    }

    // Everything of an item but its children, which follow when it is a folder.
    void itemFields(const Record& record, int depth) {
        firstKey(depth, "title");
        appendEscaped(out_, record.title);
        key(depth, "kind");
        if (const auto name = v3data::kindName(record.kind)) quoted(*name);
        else out_ += std::to_string(record.kind & ~VRILO3_KIND_EXPANDED);
        if (record.icon != 0) {
            key(depth, "icon");
            if (const auto name = v3data::iconName(record.icon)) quoted(*name);
            else out_ += std::to_string(record.icon);
        }
        if (record.kind & VRILO3_KIND_EXPANDED) {
            key(depth, "expanded");
            out_ += "true";
        }
        if (!record.isFolder() || !record.data.empty()) {
            key(depth, "data");
            appendEscaped(out_, record.data);
        }
        if (!record.options.empty()) {
            key(depth, "options");
            appendEscaped(out_, record.options);
        }
        key(depth, "id");
        out_ += std::to_string(record.id);
        key(depth, "created");
        quoted(v3data::formatIsoTime(record.created));
        key(depth, "modified");
        quoted(v3data::formatIsoTime(record.modified));
    }

private:
    // A text that needs no escapes.
    void quoted(std::string_view text) {
        out_.push_back('"');
        out_ += text;
        out_.push_back('"');
    }

    std::string& out_;
};

// ---- Reading

struct Frame {
    const Json* items;
    std::size_t next;
    std::int64_t parentIndex;  // index in the records, -1 for the top level
    std::string path;
};

class Reader {
public:
    explicit Reader(Language language) : language_(language) {}

    bool readItems(const Json& items, Records& records, std::vector<std::int64_t>& parentIndexes) {
        std::vector<Frame> frames{{&items, 0, -1, "items"}};
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.next >= frame.items->size()) {
                frames.pop_back();
                continue;
            }
            const std::size_t position = frame.next++;
            const Json& item = (*frame.items)[position];
            const std::string path = frame.path + "[" + std::to_string(position) + "]";
            const std::int64_t parentIndex = frame.parentIndex;
            Record record;
            const Json* children = nullptr;
            if (!readItem(item, path, record, children)) return false;
            records.push_back(std::move(record));
            parentIndexes.push_back(parentIndex);
            if (children) frames.push_back({children, 0, static_cast<std::int64_t>(records.size() - 1), path + ".children"});
        }
        return true;
    }

    std::u16string error;

private:
    bool fail(const Message& message, std::vector<std::u16string> args) {
        error = message.in(language_, args);
        return false;
    }
    bool wrongType(const std::string& path, const char* key, const Message& type) {
        return fail(kWrongType, {u16(path), u16(key), type.in(language_)});
    }

    bool text(const Json& item, const std::string& path, const char* key, std::u16string& out) {
        const auto found = item.find(key);
        if (found == item.end()) return true;
        if (!found->is_string()) return wrongType(path, key, kText);
        out = u16(found->get_ref<const std::string&>());
        return true;
    }

    bool number(const Json& item, const std::string& path, const char* key, std::int64_t low, std::int64_t high,
                std::int32_t& out) {
        const auto found = item.find(key);
        if (found == item.end()) return true;
        if (!found->is_number_integer()) return wrongType(path, key, kNumber);
        const bool negative = found->is_number_unsigned() ? false : found->get<std::int64_t>() < 0;
        if (!negative && found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(high))
            return fail(kOutOfRange, {u16(path), u16(key)});
        const std::int64_t value = found->get<std::int64_t>();
        if (value < low || value > high) return fail(kOutOfRange, {u16(path), u16(key)});
        out = static_cast<std::int32_t>(value);
        return true;
    }

    bool time(const Json& item, const std::string& path, const char* key, std::int32_t& out) {
        const auto found = item.find(key);
        if (found == item.end()) return true;
        if (found->is_number_integer())
            return number(item, path, key, std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max(), out);
        if (found->is_string()) {
            if (const auto seconds = v3data::parseIsoTime(found->get_ref<const std::string&>())) {
                out = *seconds;
                return true;
            }
        }
        return fail(kBadTime, {u16(path), u16(key)});
    }

    bool kind(const Json& item, const std::string& path, std::uint32_t& out) {
        const auto found = item.find("kind");
        if (found == item.end()) {
            out = item.contains("children") ? VRILO3_KIND_FOLDER : VRILO3_KIND_PERMANENT;
            return true;
        }
        if (found->is_number_integer()) {
            std::int32_t bits = 0;
            if (!number(item, path, "kind", 0, kKindBits, bits)) return false;
            out = static_cast<std::uint32_t>(bits);
            return true;
        }
        if (!found->is_string()) return wrongType(path, "kind", kText);
        const std::string& name = found->get_ref<const std::string&>();
        if (const auto bit = v3data::kindFromName(name)) {
            out = *bit;
            return true;
        }
        return fail(kUnknownKind, {u16(path), u16(name)});
    }

    bool icon(const Json& item, const std::string& path, std::int32_t& out) {
        const auto found = item.find("icon");
        if (found == item.end()) return true;
        if (found->is_number_integer()) return number(item, path, "icon", -128, 127, out);
        if (!found->is_string()) return wrongType(path, "icon", kText);
        const std::string& name = found->get_ref<const std::string&>();
        if (const auto value = v3data::iconFromName(name)) {
            out = *value;
            return true;
        }
        return fail(kUnknownIcon, {u16(path), u16(name)});
    }

    bool readItem(const Json& item, const std::string& path, Record& record, const Json*& children) {
        if (!item.is_object()) return fail(kItemNotObject, {u16(path)});
        if (!text(item, path, "title", record.title) || !kind(item, path, record.kind) || !icon(item, path, record.icon) ||
            !text(item, path, "data", record.data) || !text(item, path, "options", record.options) ||
            !number(item, path, "id", std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), record.id) ||
            !time(item, path, "created", record.created) || !time(item, path, "modified", record.modified))
            return false;
        if (const auto expanded = item.find("expanded"); expanded != item.end()) {
            if (!expanded->is_boolean()) return wrongType(path, "expanded", kBoolean);
            if (expanded->get<bool>()) record.kind |= VRILO3_KIND_EXPANDED;
        }
        if (const auto found = item.find("children"); found != item.end()) {
            if (!found->is_array()) return wrongType(path, "children", kList);
            if (!record.isFolder()) return fail(kChildrenOnData, {u16(path)});
            children = &*found;
        }
        return true;
    }

    Language language_;
};

// 1-based line and column of a byte offset.
void lineAndColumn(std::string_view bytes, std::size_t offset, std::size_t& line, std::size_t& column) {
    offset = std::min(offset, bytes.size());
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = offset - lineStart + 1;
}

}  // namespace

v3data::ReadResult JsonFormat::read(std::string_view bytes, Language language) const {
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& error) {
        std::size_t line = 0, column = 0;
        // The byte count points just past the character that broke the syntax.
        lineAndColumn(bytes, error.byte > 0 ? error.byte - 1 : 0, line, column);
        std::string detail = error.what();
        if (const std::size_t colon = detail.find(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        return {std::nullopt, kNotJson.in(language, {u16(std::to_string(line)), u16(std::to_string(column)),
                                                     u16(detail)})};
    } catch (const Json::exception& error) {  // a number too large for any type, and the like
        std::string detail = error.what();
        if (const std::size_t bracket = detail.find("] "); bracket != std::string::npos) detail = detail.substr(bracket + 2);
        return {std::nullopt, kNotJsonAnywhere.in(language, {u16(detail)})};
    }
    if (!document.is_object() || !document.contains("items") || !document["items"].is_array())
        return {std::nullopt, kNotThisFormat.in(language)};
    if (const auto format = document.find("format");
        format != document.end() && (!format->is_string() || u16(format->get_ref<const std::string&>()) != kFormatName))
        return {std::nullopt, kNotThisFormat.in(language)};
    if (const auto version = document.find("version"); version != document.end()) {
        if (!version->is_number_integer()) return {std::nullopt, kNotThisFormat.in(language)};
        if (version->get<std::int64_t>() > kFormatVersion)
            return {std::nullopt, kNewerVersion.in(language, {u16(version->dump())})};
    }

    Records records;
    std::vector<std::int64_t> parentIndexes;
    Reader reader(language);
    if (!reader.readItems(document["items"], records, parentIndexes)) return {std::nullopt, reader.error};
    v3data::settleIds(records, parentIndexes);
    return {std::move(records), {}};
}

std::string JsonFormat::write(const Records& records) const {
    // Children by parent id, in list order. Records that hang from no folder of the list
    // (the program never hands over such) go to the top level rather than being lost.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> childrenOf;
    std::unordered_set<std::int32_t> folderIds;
    for (const Record& record : records)
        if (record.isFolder()) folderIds.insert(record.id);
    std::vector<std::size_t> top;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t parent = records[i].parentId;
        if (parent == -1 || !folderIds.count(parent) || parent == records[i].id) top.push_back(i);
        else childrenOf[parent].push_back(i);
    }

    std::string out;
    out.reserve(records.size() * 256 + 64);
    Writer writer(out);
    out += "{\n\t\"format\": ";
    appendEscaped(out, kFormatName);
    out += ",\n\t\"version\": " + std::to_string(kFormatVersion) + ",\n\t\"items\": [";

    std::vector<bool> written(records.size(), false);
    std::unordered_set<std::int32_t> expandedFolders;  // each folder id gives its children once
    struct Level {
        std::vector<std::size_t> items;
        std::size_t next = 0;
        int depth = 0;     // indentation of the items' braces
        bool any = false;  // an item of this level has been written
    };
    auto writeSubtrees = [&](std::vector<std::size_t> roots, bool& firstAtTop) {
        std::vector<Level> levels;
        levels.push_back({std::move(roots), 0, 2, !firstAtTop});
        while (!levels.empty()) {
            Level& level = levels.back();
            while (level.next < level.items.size() && written[level.items[level.next]]) ++level.next;
            if (level.next >= level.items.size()) {
                const int depth = level.depth;
                const bool empty = !level.any;
                levels.pop_back();
                if (levels.empty()) break;
                if (!empty) {
                    out += "\n";
                    writer.indent(depth - 1);
                }
                out += "]\n";
                writer.indent(depth - 2);
                out += "}";
                continue;
            }
            const std::size_t index = level.items[level.next];
            ++level.next;
            written[index] = true;
            const Record& record = records[index];
            out += level.any ? ",\n" : "\n";
            level.any = true;
            if (levels.size() == 1) firstAtTop = false;
            writer.indent(level.depth);
            out += "{\n";
            writer.itemFields(record, level.depth + 1);
            if (!record.isFolder()) {
                out += "\n";
                writer.indent(level.depth);
                out += "}";
                continue;
            }
            writer.key(level.depth + 1, "children");
            out += "[";
            std::vector<std::size_t> children;
            if (expandedFolders.insert(record.id).second) {
                if (auto found = childrenOf.find(record.id); found != childrenOf.end()) children = found->second;
            }
            const int childDepth = level.depth + 2;
            levels.push_back({std::move(children), 0, childDepth, false});
        }
    };
    bool firstAtTop = true;
    writeSubtrees(top, firstAtTop);
    // Records of parent loops, which no walk from the top reaches.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!written[i]) writeSubtrees({i}, firstAtTop);
    out += firstAtTop ? "]\n}\n" : "\n\t]\n}\n";
    return out;
}

const JsonFormat& jsonFormat() {
    static const JsonFormat format;
    return format;
}

}  // namespace v3json
