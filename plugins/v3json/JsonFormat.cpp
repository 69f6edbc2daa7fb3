/*
 * Converts between JSON text and the flat record list that data plug-ins exchange, keeping members
 * it does not know so that a later write can put them back. Reading is driven by parser events:
 * each object or list pushes a frame, scalars go to the record of the innermost item, and a false
 * return from an event stops the parse. Records are collected with the list index of their parent
 * folder, and settleIds gets both once the whole text has parsed. Unknown members are tagged with
 * the slot of the last known key before them and travel as encoded text in a record's extra or the
 * file's extra. Writing regroups the records by parent id and walks the tree with a stack of its
 * own, emitting unknown members slot by slot between the known keys.
 */
#include "v3json/JsonFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "base/Text.h"
#include "dataplugin/IsoTime.h"
#include "dataplugin/Names.h"
#include "v3json/JsonText.h"
#include "v3json/UnknownMembers.h"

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
// Also the answer when "format" or "version" has the wrong type, when "items" is no list, and when
// the top object ends without "items".
constexpr Message kNotThisFormat{
    u"The file is not a Vrilo3 JSON file: the top level must be an object with an \"items\" list.",
    u"Vrilo3 JSON のファイルではありません。最上位は \"items\" の配列を持つオブジェクトでなければなりません。"};
constexpr Message kOtherFormat{u"The file is in the format \"%1\", not in Vrilo3 JSON.",
                               u"ファイルは Vrilo3 JSON ではなく \"%1\" 形式です。"};
// Names the top-level item only; the full path would repeat ".children[n]" for each of a thousand
// levels.
constexpr Message kTooDeep{u"items[%1]: the folders are nested more than %2 levels deep.",
                           u"items[%1]: フォルダーの入れ子が %2 階層を超えています。"};
constexpr Message kNewerVersion{
    u"The file is in version %1 of the Vrilo3 JSON format, which this plug-in does not know yet.",
    u"ファイルは Vrilo3 JSON 形式のバージョン %1 で書かれており、このプラグインはまだ対応していません。"};
// %1 is the item's path, %2 the key and %3 one of the type names below, in the same language.
constexpr Message kWrongType{u"%1: \"%2\" must be %3.", u"%1: \"%2\" は%3でなければなりません。"};
constexpr Message kItemNotObject{u"%1: an item must be an object.", u"%1: 項目はオブジェクトでなければなりません。"};
constexpr Message kUnknownKind{u"%1: unknown kind \"%2\" (data, onetime, folder or history).",
                               u"%1: 不明な種類 \"%2\" です (data、onetime、folder、history のいずれか)。"};
constexpr Message kUnknownIcon{u"%1: unknown icon \"%2\".", u"%1: 不明なアイコン \"%2\" です。"};
constexpr Message kBadTime{u"%1: \"%2\" must be a time such as 2026-01-31T12:00:00Z.",
                           u"%1: \"%2\" は 2026-01-31T12:00:00Z のような日時でなければなりません。"};
constexpr Message kOutOfRange{u"%1: \"%2\" is out of range.", u"%1: \"%2\" が範囲外です。"};
constexpr Message kChildrenOnData{u"%1: only folders have \"children\".",
                                  u"%1: \"children\" を持てるのはフォルダーだけです。"};

// These fill %3 of kWrongType.
constexpr Message kText{u"a text", u"文字列"};
constexpr Message kNumber{u"a whole number", u"整数"};
constexpr Message kBoolean{u"true or false", u"true または false"};
constexpr Message kList{u"a list", u"配列"};


std::u16string u16(std::string_view utf8) { return v3::fromUtf8(utf8); }

// ---- Keys

// The keys we know, in the order written; an unknown member's slot indexes them.
enum ItemKey {
    // The values are indexes into kItemKeys and are compared with < and stepped down by
    // writtenSlot, so the enum, the array and the order in Writer::itemFields must change
    // together.
    KeyTitle,
    KeyKind,
    KeyIcon,
    KeyExpanded,
    KeyData,
    KeyOptions,
    KeyId,
    KeyCreated,
    KeyModified,
    KeyChildren
};
constexpr std::array<std::string_view, 10> kItemKeys = {"title",   "kind", "icon",    "expanded", "data",
                                                        "options", "id",   "created", "modified", "children"};
// Follows the same rule as ItemKey: it matches kTopKeys and the order in which JsonFormat::write
// emits the top object.
enum TopKey { KeyFormat, KeyVersion, KeyItems };
constexpr std::array<std::string_view, 3> kTopKeys = {"format", "version", "items"};

template <std::size_t N>
std::optional<int> slotOf(const std::array<std::string_view, N>& keys, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i] == name) return static_cast<int>(i);
    return std::nullopt;
}
// Also handed to decodeMembers, as is knownTopKey, to tell which names belong to the format
// itself.
bool knownItemKey(std::string_view name) { return slotOf(kItemKeys, name).has_value(); }
bool knownTopKey(std::string_view name) { return slotOf(kTopKeys, name).has_value(); }

// Must agree with the conditions in Writer::itemFields. If the two differed, an unknown member
// could be filed after a key that is not in the output, and would change its slot when the file is
// read again.
bool isWritten(const Record& record, int key) {
    switch (key) {
    case KeyIcon:
        return record.icon != 0;
    case KeyExpanded:
        return (record.kind & VRILO3_KIND_EXPANDED) != 0;
    // A data item writes "data" even when it is empty; a folder only when it has text.
    case KeyData:
        return !record.isFolder() || !record.data.empty();
    case KeyOptions:
        return !record.options.empty();
    case KeyChildren:
        return record.isFolder();
    // Title, kind, id, created and modified are written for every record.
    default:
        return true;
    }
}

// The slot a member keeps once written: after the nearest key before it that is written,
// so that reading the file again finds it in the same slot.
int writtenSlot(const Record& record, int slot) {
    while (slot >= 0 && !isWritten(record, slot)) --slot;
    // Title is always written, so a slot of 0 or more ends at 0 at the lowest, and -1 (before
    // every known key) stays -1. Example: a member read after "icon": 0 has slot 2; icon 0 is not
    // written, so it moves to slot 1, after "kind".
    return slot;
}

// Members as the writer puts them, by slot and within one in the order read, so that
// the file read again gives the same.
UnknownMembers inWrittenOrder(UnknownMembers members) {
    // The slots can arrive out of order because a file may order its keys freely: with "id" before
    // "title", members after "id" have slot 6 and those after "title" slot 0. The sort must be
    // stable to keep the reading order within a slot.
    std::stable_sort(members.begin(), members.end(),
                     [](const UnknownMember& a, const UnknownMember& b) { return a.slot < b.slot; });
    return members;
}

// ---- Writing

class Writer {
public:
    // Holds a reference to the caller's string, which JsonFormat::write also appends to directly,
    // so the order of calls on both decides the output.
    explicit Writer(std::string& out) : out_(out) {}

    // Writes no indentation; the caller has already placed the position of the brace.
    void beginObject() {
        out_.push_back('{');
        first_ = true;
    }
    // `depth` is that of the braces, one less than that of the members. Clearing first_ is for the
    // enclosing object: there is one flag rather than one per level, and an object that holds a
    // finished object is not empty.
    void endObject(int depth) {
        out_.push_back('\n');
        appendIndent(out_, depth);
        out_.push_back('}');
        first_ = false;
    }
    // A member of the object being written, whose members are at `depth`.
    void member(int depth, std::string_view name) {
        // The separator goes before a member rather than after it, so no trailing comma is left
        // whichever optional members are skipped.
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        appendIndent(out_, depth);
        appendEscapedUtf8(out_, name);
        out_ += ": ";
    }
    // After a nested list: the object has members.
    void resume() { first_ = false; }
    // Must be called once for every slot, -1 included, since a member whose slot is never asked
    // for would be dropped from the file.
    void unknown(const UnknownMembers& members, int slot, int depth) {
        for (const UnknownMember& extra : members) {
            if (extra.slot != slot) continue;
            member(depth, extra.name);
            appendLaidOut(out_, extra.value, depth);
        }
    }

    // Everything of an item up to its children, which follow when it is a folder.
    void itemFields(const Record& record, const UnknownMembers& members, int depth) {
        // Members that stood before the first known key.
        unknown(members, -1, depth);
        member(depth, "title");
        appendEscaped(out_, record.title);
        unknown(members, KeyTitle, depth);
        member(depth, "kind");
        // A kind without a name goes out as a number without the expanded bit, which has its own
        // key: 0x13 is written as 3. itemValue accepts such numbers from 0 to 15.
        if (const auto name = v3data::kindName(record.kind)) quoted(*name);
        else out_ += std::to_string(record.kind & ~VRILO3_KIND_EXPANDED);
        unknown(members, KeyKind, depth);
        if (record.icon != 0) {
            member(depth, "icon");
            if (const auto name = v3data::iconName(record.icon)) quoted(*name);
            else out_ += std::to_string(record.icon);
        }
        unknown(members, KeyIcon, depth);
        if (record.kind & VRILO3_KIND_EXPANDED) {
            member(depth, "expanded");
            out_ += "true";
        }
        // Called even when "expanded" was left out; the slot calls do not depend on whether the
        // known key was written.
        unknown(members, KeyExpanded, depth);
        if (isWritten(record, KeyData)) {
            member(depth, "data");
            appendEscaped(out_, record.data);
        }
        unknown(members, KeyData, depth);
        if (!record.options.empty()) {
            member(depth, "options");
            appendEscaped(out_, record.options);
        }
        unknown(members, KeyOptions, depth);
        member(depth, "id");
        out_ += std::to_string(record.id);
        unknown(members, KeyId, depth);
        member(depth, "created");
        quoted(v3data::formatIsoTime(record.created));
        unknown(members, KeyCreated, depth);
        member(depth, "modified");
        quoted(v3data::formatIsoTime(record.modified));
        unknown(members, KeyModified, depth);
    }

private:
    // A text that needs no escapes.
    void quoted(std::string_view text) {
        out_.push_back('"');
        out_ += text;
        out_.push_back('"');
    }

    std::string& out_;
    // True from an opening brace until its first member; decides whether member() needs a comma.
    bool first_ = true;
};

// ---- Reading
//
// Events of nlohmann's SAX parser straight into records: no document tree of 100,000
// objects is built and freed. Every context the reader is in is one frame of a stack.

class ItemReader : public nlohmann::json_sax<Json> {
public:
    explicit ItemReader(Language language) : language_(language) {}

    Records records;
    // Runs parallel to `records`: the index in `records` of the parent folder, or -1 at the top
    // level. Links are kept by index because the ids in a file may be missing or repeated.
    std::vector<std::int64_t> parentIndexes;
    UnknownMembers topMembers;
    // Set by fail(); stays empty after a syntax error, which is reported through the two fields
    // below.
    std::u16string error;
    // Where the syntax broke, for the message (a byte offset), when it did.
    std::optional<std::size_t> syntaxErrorAt;
    std::string syntaxDetail;

    // The items list was seen and every frame opened has been closed again.
    bool finished() const { return sawItems_ && frames_.empty(); }

    // ---- Values
    bool null() override { return keptAsUnknown("null") || value(Value::Null); }
    // The scalar events share this order: an unknown or captured value is kept as JSON text first;
    // otherwise the payload is stored in a field and value() checks it against the current key.
    bool boolean(bool flag) override {
        if (keptAsUnknown(flag ? "true" : "false")) return true;
        boolean_ = flag;
        return value(Value::Boolean);
    }
    bool number_integer(number_integer_t number) override {
        if (keptAsUnknown(std::to_string(number))) return true;
        integer_ = number;
        return value(Value::Integer);
    }
    // The parser reports non-negative whole numbers here and negative ones through number_integer.
    // 9223372036854775808 does not fit integer_, so it becomes TooLarge and is reported as out of
    // range instead of wrapping to a negative number.
    bool number_unsigned(number_unsigned_t number) override {
        if (keptAsUnknown(std::to_string(number))) return true;
        if (number > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return value(Value::TooLarge);
        integer_ = static_cast<std::int64_t>(number);
        return value(Value::Integer);
    }
    // `token` is the number as it stood in the file, so an unknown 1.10 stays 1.10 instead of
    // being reformatted from a double.
    bool number_float(number_float_t, const string_t& token) override {
        return keptAsUnknown(token) || value(Value::Float);
    }
    bool string(string_t& text) override {
        // Tested up front so that only texts to be kept are escaped again; the parser has already
        // resolved their escapes.
        if (capturing() || unknownHere()) {
            std::string json;
            appendEscapedUtf8(json, text);
            return keptAsUnknown(json);
        }
        // Points at the parser's own string, so it may be used only during this event; value()
        // copies what it needs before returning.
        text_ = &text;
        return value(Value::String);
    }
    // JSON text has no binary values, but the parser interface requires the function.
    bool binary(binary_t&) override { return keptAsUnknown("null") || value(Value::Null); }

    // ---- Structure
    bool start_object(std::size_t) override {
        // Inside a captured value the brackets go to capture_ alone and no frames are pushed, so
        // keys such as "items" in there have no special meaning.
        if (capturing()) return capture_.open('{'), true;
        if (frames_.empty()) {
            frames_.emplace_back(Frame::Top);
            return true;
        }
        Frame& frame = *top();
        if (frame.kind == Frame::Items) {
            // itemDepth_ is 1 for a top-level item, which has 0 folders above it. An item inside
            // 1000 folders passes (1001 - 1 = 1000), one inside 1001 is refused.
            if (itemDepth_ - 1 > VRILO3_MAX_FOLDER_DEPTH)  // folders above the item
                return fail(kTooDeep, {u16(std::to_string(topItem_)), u16(std::to_string(VRILO3_MAX_FOLDER_DEPTH))});
            ++frame.count;
            // Only changes at the top level, so while deeper items are read it still names their
            // outermost ancestor.
            if (itemDepth_ == 1) topItem_ = frame.count - 1;
            // The record is added when its object begins, before any child's, which gives the
            // order "parent before children" that the list requires.
            records.emplace_back();
            parentIndexes.push_back(frame.parentIndex);
            Frame item(Frame::Item);
            // An index and not a pointer, because `records` may move in memory as children are
            // added.
            item.record = records.size() - 1;
            frames_.push_back(std::move(item));
            return true;
        }
        // A value for the current key of the top object or of an item.
        return startUnknown('{');
    }
    bool end_object() override {
        if (capturing()) return captured(capture_.close('}'));
        Frame& frame = *top();
        if (frame.kind == Frame::Top) {
            // The three top keys are always written, so these slots need no writtenSlot adjustment
            // as an item's do.
            topMembers = inWrittenOrder(std::move(frame.members));
            frames_.pop_back();
            return sawItems_ || fail(kNotThisFormat);
        }
        // An item: its kind from what it holds when no "kind" said it.
        Record& record = records[frame.record];
        // An item with children becomes a folder, any other a permanent one. The expanded bit
        // survives: {"expanded": true, "children": []} gives 0x04 | 0x10 = 0x14.
        if (!frame.kindGiven)
            record.kind =
                (frame.hasChildren ? VRILO3_KIND_FOLDER : VRILO3_KIND_PERMANENT) | (record.kind & VRILO3_KIND_EXPANDED);
        // Can only be checked at the end of the object, since "kind" may follow "children".
        if (frame.hasChildren && !record.isFolder()) return fail(kChildrenOnData, {itemPath()});
        // Waits for the complete record because the slots depend on its final kind, icon and
        // options. It must also come before the sort, which orders by the adjusted slots.
        for (UnknownMember& member : frame.members) member.slot = writtenSlot(record, member.slot);
        record.extra = encodeMembers(inWrittenOrder(std::move(frame.members)));
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (capturing()) return capture_.open('['), true;
        if (frames_.empty()) return fail(kNotThisFormat);
        Frame& frame = *top();
        if (frame.kind == Frame::Top && frame.key == "items") {
            sawItems_ = true;
            // Set before the push: adding a frame may move the stack's storage and leave `frame`
            // dangling. The same holds for the "children" branch below.
            frame.slot = KeyItems;
            frames_.emplace_back(Frame::Items);
            ++itemDepth_;
            return true;
        }
        if (frame.kind == Frame::Item && frame.key == "children") {
            frame.hasChildren = true;
            frame.slot = KeyChildren;
            Frame children(Frame::Items);
            children.parentIndex = static_cast<std::int64_t>(frame.record);
            frames_.push_back(std::move(children));
            ++itemDepth_;
            return true;
        }
        // In a list of items this ends in kItemNotObject, as value() refuses anything there but an
        // object.
        return startUnknown('[');
    }
    bool end_array() override {
        if (capturing()) return captured(capture_.close(']'));
        // Captured lists have returned above and items are objects, so the frame closed here is a
        // list of items.
        frames_.pop_back();
        --itemDepth_;
        return true;
    }
    bool key(string_t& name) override {
        if (capturing()) return capture_.key(name), true;
        // The name waits in the frame until the value event that follows.
        top()->key = name;
        return true;
    }
    // Returning false ends the parse; JsonFormat::read builds the message, as it has the bytes
    // needed to find the line.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) override {
        syntaxErrorAt = position;
        syntaxDetail = failure.what();
        return false;
    }

private:
    enum class Value { Null, Boolean, Integer, TooLarge, Float, String, Structure };

    // One open context. From the bottom the stack holds Top, then Items and Item in turn for each
    // level of the tree, with at most one Capture above them.
    struct Frame {
        enum Kind { Top, Items, Item, Capture };
        explicit Frame(Kind k) : kind(k) {}
        Kind kind;
        std::string key;                // Top and Item: the key whose value comes next
        // Moves only when a known key's value is read, so several unknown members in a row share a
        // slot.
        int slot = -1;                  // Top and Item: the last known key read
        UnknownMembers members;         // Top and Item: the members no key of ours names
        std::size_t record = 0;         // Item: its record
        bool kindGiven = false;         // Item
        bool hasChildren = false;       // Item
        std::int64_t parentIndex = -1;  // Items: the folder's record, -1 at the top
        std::size_t count = 0;          // Items: items begun so far
    };

    Frame* top() { return frames_.empty() ? nullptr : &frames_.back(); }
    bool capturing() const { return !frames_.empty() && frames_.back().kind == Frame::Capture; }

    bool isKnown(const Frame& frame) const {
        return frame.kind == Frame::Top ? knownTopKey(frame.key) : knownItemKey(frame.key);
    }
    // A list or object as the value of a key: kept whole when the key is not ours.
    bool startUnknown(char bracket) {
        // For a known key this fails with the type error, as in "title": []; for an unknown key it
        // returns true and the capture starts.
        if (!value(Value::Structure)) return false;
        capture_.begin();
        capture_.open(bracket);
        frames_.emplace_back(Frame::Capture);
        return true;
    }
    // The value of a key that is not ours, in an object of ours.
    bool unknownHere() const {
        if (frames_.empty()) return false;
        const Frame& frame = frames_.back();
        return (frame.kind == Frame::Top || frame.kind == Frame::Item) && !isKnown(frame);
    }
    // A scalar inside a captured value, or the whole value of an unknown member: kept as
    // its JSON text. False when it is a value of ours.
    bool keptAsUnknown(std::string_view json) {
        // capture_ says whether this scalar completed the captured value; inside an open bracket
        // it does not, and captured() then just goes on.
        if (capturing()) return captured(capture_.scalar(json));
        if (!unknownHere()) return false;
        keepUnknown(std::string(json));
        return true;
    }
    // The member being captured is complete: it goes to its object.
    bool captured(bool complete) {
        if (!complete) return true;
        // The Capture frame must go first, so that top() in keepUnknown is the object that owns
        // the member.
        frames_.pop_back();
        keepUnknown(capture_.take());
        return true;
    }
    void keepUnknown(std::string value) {
        Frame& owner = *top();
        // In {"title": "a", "x": 1} the member is stored as slot 0, name "x", value "1"; with "x"
        // in front of "title" the slot would be -1.
        owner.members.push_back({owner.slot, owner.key, std::move(value)});
    }

    // "items[2].children[0]": the item being read, for messages.
    std::u16string itemPath() const {
        std::string path;
        for (const Frame& frame : frames_) {
            // `count` includes the item in progress, so its index is count - 1.
            if (frame.kind == Frame::Items)
                path += (path.empty() ? "items[" : ".children[") + std::to_string(frame.count - 1) + "]";
        }
        return u16(path);
    }

    // Returns false so that an event can pass the result straight on and stop the parser.
    bool fail(const Message& message, const std::vector<std::u16string>& args = {}) {
        error = message.in(language_, args);
        return false;
    }
    bool wrongType(const std::string& key, const Message& type) {
        return fail(kWrongType, {itemPath(), u16(key), type.in(language_)});
    }
    bool outOfRange(const std::string& key) { return fail(kOutOfRange, {itemPath(), u16(key)}); }

    // The bounds must lie within 32 bits for the cast to keep the value. TooLarge is handled
    // before integer_ is looked at, because that event leaves an earlier number in it.
    bool int32Of(Value kind, const std::string& key, std::int64_t low, std::int64_t high, std::int32_t& out) {
        if (kind == Value::TooLarge) return outOfRange(key);
        if (kind != Value::Integer) return wrongType(key, kNumber);
        if (integer_ < low || integer_ > high) return outOfRange(key);
        out = static_cast<std::int32_t>(integer_);
        return true;
    }

    // A value that is not inside a captured one.
    bool value(Value kind) {
        Frame* frame = top();
        // No frame is open: the whole document is a bare scalar such as 5.
        if (!frame) return fail(kNotThisFormat);
        if (frame->kind == Frame::Items) return fail(kItemNotObject, {itemPathWith(*frame)});
        if (!isKnown(*frame)) return true;  // a list or object, captured from here
        if (frame->kind == Frame::Top) return topValue(*frame, kind);
        return itemValue(*frame, kind);
    }

    // The path of the item that a non-object value in a list stands in place of.
    std::u16string itemPathWith(Frame& items) {
        // No object started for this element, so it has not been counted yet: in [{}, 5] the count
        // goes from 1 to 2 and the message names items[1].
        ++items.count;
        return itemPath();
    }

    bool topValue(Frame& frame, Value kind) {
        const std::string& key = frame.key;
        // value() has already found the key to be known, so the lookup has a result.
        frame.slot = *slotOf(kTopKeys, key);
        if (key == "format") {
            if (kind != Value::String) return fail(kNotThisFormat);
            if (u16(*text_) != kFormatName) return fail(kOtherFormat, {u16(*text_)});
        } else if (key == "version") {
            // integer_ does not hold the oversized number, hence the question mark.
            if (kind == Value::TooLarge) return fail(kNewerVersion, {u16("?")});
            if (kind != Value::Integer) return fail(kNotThisFormat);
            // Only higher versions are refused; lower numbers pass, as does a file that leaves out
            // "format" or "version".
            if (integer_ > kFormatVersion) return fail(kNewerVersion, {u16(std::to_string(integer_))});
        } else {
            return fail(kNotThisFormat);  // "items" that is no list
        }
        return true;
    }

    bool itemValue(Frame& frame, Value kind) {
        Record& record = records[frame.record];
        const std::string& key = frame.key;
        frame.slot = *slotOf(kItemKeys, key);
        if (key == "title" || key == "data" || key == "options") {
            if (kind != Value::String) return wrongType(key, kText);
            (key == "title" ? record.title : key == "data" ? record.data : record.options) = u16(*text_);
        } else if (key == "kind") {
            frame.kindGiven = true;
            // "expanded" may come before "kind", so its bit is carried over when the kind is
            // replaced.
            const std::uint32_t expanded = record.kind & VRILO3_KIND_EXPANDED;
            if (kind == Value::Integer || kind == Value::TooLarge) {
                std::int32_t bits = 0;
                // 16 is out of range here: the expanded bit can only come from the "expanded" key.
                if (!int32Of(kind, key, 0, kKindBits, bits)) return false;
                record.kind = static_cast<std::uint32_t>(bits) | expanded;
            } else if (kind != Value::String) {
                return wrongType(key, kText);
            } else if (const auto bit = v3data::kindFromName(*text_)) {
                record.kind = *bit | expanded;
            } else {
                return fail(kUnknownKind, {itemPath(), u16(*text_)});
            }
        } else if (key == "icon") {
            // A number is the fallback the writer uses for an icon without a name.
            if (kind == Value::Integer || kind == Value::TooLarge) return int32Of(kind, key, -128, 127, record.icon);
            if (kind != Value::String) return wrongType(key, kText);
            const auto icon = v3data::iconFromName(*text_);
            if (!icon) return fail(kUnknownIcon, {itemPath(), u16(*text_)});
            record.icon = *icon;
        } else if (key == "expanded") {
            if (kind != Value::Boolean) return wrongType(key, kBoolean);
            if (boolean_) record.kind |= VRILO3_KIND_EXPANDED;
            else record.kind &= ~VRILO3_KIND_EXPANDED;
        } else if (key == "id") {
            return int32Of(kind, key, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), record.id);
        } else if (key == "created" || key == "modified") {
            // Both keys take an ISO time or whole seconds, negative ones included. Any other type
            // leaves `seconds` empty and gets the same message as a text that does not parse.
            std::int32_t& time = key == "created" ? record.created : record.modified;
            if (kind == Value::Integer || kind == Value::TooLarge)
                return int32Of(kind, key, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), time);
            const auto seconds = kind == Value::String ? v3data::parseIsoTime(*text_) : std::nullopt;
            if (!seconds) return fail(kBadTime, {itemPath(), u16(key)});
            time = *seconds;
        } else if (key == "children") {
            return wrongType(key, kList);  // a list starts an array instead
        }
        return true;
    }

    Language language_;
    std::vector<Frame> frames_;
    // One is enough for any nesting, since brackets inside a captured value are followed by it and
    // not by frames.
    ValueCapture capture_;
    std::size_t itemDepth_ = 0;  // lists of items open: 1 at the top level
    std::size_t topItem_ = 0;    // the top-level item being read, for the depth message
    bool sawItems_ = false;
    bool boolean_ = false;
    // With boolean_ and text_, the payload of the current scalar event; valid only in the value()
    // call for the matching kind.
    std::int64_t integer_ = 0;
    const string_t* text_ = nullptr;
};

// 1-based line and column of a byte offset.
void lineAndColumn(std::string_view bytes, std::size_t offset, std::size_t& line, std::size_t& column) {
    // An offset past the end counts as the end, so the loop stays within the bytes.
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
    ItemReader reader(language);
    const bool parsed = Json::sax_parse(bytes.begin(), bytes.end(), &reader);
    // Checked before `parsed`, since a syntax error also makes that false but leaves reader.error
    // empty.
    if (reader.syntaxErrorAt) {
        std::size_t line = 0, column = 0;
        // The byte count points just past the character that broke the syntax.
        lineAndColumn(bytes, *reader.syntaxErrorAt > 0 ? *reader.syntaxErrorAt - 1 : 0, line, column);
        std::string detail = reader.syntaxDetail;
        if (const std::size_t colon = detail.find(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        else if (const std::size_t bracket = detail.find("] "); bracket != std::string::npos)
            detail = detail.substr(bracket + 2);
        return {std::nullopt,
                kNotJson.in(language, {u16(std::to_string(line)), u16(std::to_string(column)), u16(detail)}),
                {}};
    }
    if (!parsed) return {std::nullopt, reader.error, {}};
    if (!reader.finished()) return {std::nullopt, kNotThisFormat.in(language), {}};
    // Runs only after a complete parse, when both lists have the same length and every parent
    // index refers to an existing record.
    v3data::settleIds(reader.records, reader.parentIndexes);
    return {std::move(reader.records), {}, encodeMembers(reader.topMembers)};
}

std::string JsonFormat::write(const Records& records, std::u16string_view extra) const {
    // Children by parent id, in list order. Records that hang from no folder of the list
    // (the program never hands over such) go to the top level rather than being lost.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> childrenOf;
    // Only folders count as parents, so a record whose parentId names a data item goes to the top
    // level too.
    std::unordered_set<std::int32_t> folderIds;
    for (const Record& record : records)
        if (record.isFolder()) folderIds.insert(record.id);
    std::vector<std::size_t> top;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t parent = records[i].parentId;
        // A record that names itself as parent is also put at the top; otherwise no walk would
        // reach it from above.
        if (parent == -1 || !folderIds.count(parent) || parent == records[i].id) top.push_back(i);
        else childrenOf[parent].push_back(i);
    }

    std::string out;
    // A rough guess per record to spare reallocations; longer texts just make the string grow.
    out.reserve(records.size() * 256 + 64);
    Writer writer(out);
    const UnknownMembers topMembers = decodeMembers(extra, KeyItems, knownTopKey);
    writer.beginObject();
    writer.unknown(topMembers, -1, 1);
    writer.member(1, "format");
    appendEscaped(out, kFormatName);
    writer.unknown(topMembers, KeyFormat, 1);
    writer.member(1, "version");
    out += std::to_string(kFormatVersion);
    writer.unknown(topMembers, KeyVersion, 1);
    writer.member(1, "items");
    out += '[';

    // Each record is written once. This also ends the walk in a parent loop, where a folder turns
    // up again below itself.
    std::vector<bool> written(records.size(), false);
    std::unordered_set<std::int32_t> expandedFolders;  // each folder id gives its children once
    // One list of items being written. The stack of these replaces recursion, so deep nesting uses
    // heap memory and not the call stack.
    struct Level {
        std::vector<std::size_t> items;
        std::size_t next = 0;
        int depth = 0;                 // of the items' braces
        bool any = false;              // an item of this level has been written
        UnknownMembers folderMembers;  // of the folder whose children these are
    };
    // Can be called several times for the one "items" list; `anyAtTop` carries over whether the
    // next item needs a comma in front.
    auto writeSubtrees = [&](std::vector<std::size_t> roots, bool& anyAtTop) {
        std::vector<Level> levels;
        levels.push_back({std::move(roots), 0, 2, anyAtTop, {}});
        while (!levels.empty()) {
            // Fetched anew in each round, because pushing or popping a level makes the reference
            // invalid.
            Level& level = levels.back();
            while (level.next < level.items.size() && written[level.items[level.next]]) ++level.next;
            // This list is done, so the folder around it is closed: for items at depth 4 the
            // bracket goes to depth 3, beside the "children" key, and the folder's brace to depth
            // 2.
            if (level.next >= level.items.size()) {
                const int depth = level.depth;
                const bool empty = !level.any;
                // Taken out before the pop destroys the level.
                const UnknownMembers folderMembers = std::move(level.folderMembers);
                levels.pop_back();
                // The outermost list has no folder around it; its bracket is written after all
                // walks are done.
                if (levels.empty()) break;
                // A list without items stays "[]" on one line.
                if (!empty) {
                    out += '\n';
                    appendIndent(out, depth - 1);
                }
                out += ']';
                writer.resume();
                writer.unknown(folderMembers, KeyChildren, depth - 1);
                writer.endObject(depth - 2);
                continue;
            }
            const std::size_t index = level.items[level.next];
            ++level.next;
            // Marked before its children are visited, so that a loop leading back here is skipped.
            written[index] = true;
            const Record& record = records[index];
            out += level.any ? ",\n" : "\n";
            level.any = true;
            if (levels.size() == 1) anyAtTop = true;
            const int depth = level.depth;
            appendIndent(out, depth);
            writer.beginObject();
            UnknownMembers members;
            if (!record.extra.empty()) members = decodeMembers(record.extra, KeyChildren, knownItemKey);
            writer.itemFields(record, members, depth + 1);
            if (!record.isFolder()) {
                // A data item has no "children", but members filed under that slot still have to
                // be written.
                writer.unknown(members, KeyChildren, depth + 1);
                writer.endObject(depth);
                continue;
            }
            writer.member(depth + 1, "children");
            out += '[';
            std::vector<std::size_t> children;
            // If two folders share an id, the first one reached gets the children and the other an
            // empty list.
            if (expandedFolders.insert(record.id).second) {
                if (auto found = childrenOf.find(record.id); found != childrenOf.end()) children = found->second;
            }
            // The folder's members go along because those after "children" can be written only
            // when the nested list is closed.
            levels.push_back({std::move(children), 0, depth + 2, false, std::move(members)});
        }
    };
    // Two folders that are each other's parent are absent from `top`. The loop after the first
    // walk starts at the one earlier in the list and writes the other inside it, so neither is
    // lost.
    bool anyAtTop = false;
    writeSubtrees(top, anyAtTop);
    // Records of parent loops, which no walk from the top reaches.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!written[i]) writeSubtrees({i}, anyAtTop);
    // Puts the closing bracket on a line of its own under "items", unless the list is empty.
    if (anyAtTop) out += "\n\t";
    out += ']';
    writer.resume();
    writer.unknown(topMembers, KeyItems, 1);
    writer.endObject(0);
    out += '\n';
    return out;
}

// One shared instance, created at the first call; the reference stays valid until the library's
// static objects are destroyed.
const JsonFormat& jsonFormat() {
    static const JsonFormat format;
    return format;
}

}  // namespace v3json
