#include "core/config/KeyEventJson.h"

#include <cstdint>

#include "core/config/JsonRead.h"

namespace v3 {

namespace {

// Names the three message fields of a KeyEventEntry without binding to an object, so the same code
// serves copy and paste. The type of param2 differs because it is signed.
struct MessageFields {
    std::uint32_t KeyEventEntry::*id;
    std::uint32_t KeyEventEntry::*param1;
    std::int32_t KeyEventEntry::*param2;
};
constexpr MessageFields copyMessage{&KeyEventEntry::copyMessageId, &KeyEventEntry::copyMessageParam1,
                                    &KeyEventEntry::copyMessageParam2};
constexpr MessageFields pasteMessage{&KeyEventEntry::pasteMessageId, &KeyEventEntry::pasteMessageParam1,
                                     &KeyEventEntry::pasteMessageParam2};

// The field's present value goes in as the fallback of both steps, so the caller must have set the
// default before the call.
void readUnsigned(const nlohmann::json& value, const char* key, std::uint32_t& field) {
    field = toUint32(getNumber(value, key, field), field);
}

void readSigned(const nlohmann::json& value, const char* key, std::int32_t& field) {
    field = toInt32(getNumber(value, key, field), field);
}

// Reads into an entry that already holds its defaults; returning early leaves the three fields as
// they were.
void readMessage(const nlohmann::json& value, const char* key, KeyEventEntry& entry, const MessageFields& fields) {
    const auto it = value.find(key);
    if (it == value.end() || !it->is_object()) return;
    readUnsigned(*it, "id", entry.*fields.id);
    readUnsigned(*it, "param1", entry.*fields.param1);
    readSigned(*it, "param2", entry.*fields.param2);
}

nlohmann::json messageToJson(const KeyEventEntry& entry, const MessageFields& fields) {
    nlohmann::json message = nlohmann::json::object();
    message["id"] = entry.*fields.id;
    message["param1"] = entry.*fields.param1;
    message["param2"] = entry.*fields.param2;
    return message;
}

}  // namespace

// The dots in the names belong to the keys themselves: "copy.keyCode" is one flat member, not a
// path into a "copy" object. Only the two message members are nested.
KeyEventEntry readKeyEventEntry(const nlohmann::json& value) {
    KeyEventEntry entry;
    if (!value.is_object()) return entry;
    readSigned(value, "method", entry.method);
    readUnsigned(value, "copy.keyCode", entry.copyKeyCode);
    readUnsigned(value, "copy.keyModifier", entry.copyKeyModifier);
    readSigned(value, "copy.delay", entry.copyDelay);
    readUnsigned(value, "paste.keyCode", entry.pasteKeyCode);
    readUnsigned(value, "paste.keyModifier", entry.pasteKeyModifier);
    readSigned(value, "paste.delay", entry.pasteDelay);
    readMessage(value, "copy.message", entry, copyMessage);
    readMessage(value, "paste.message", entry, pasteMessage);
    return entry;
}

// Uses the same key names as readKeyEventEntry; a name changed in one must be changed in the
// other, or the value falls back to its default at the next read.
nlohmann::json keyEventEntryToJson(const KeyEventEntry& entry) {
    nlohmann::json value = nlohmann::json::object();
    value["method"] = entry.method;
    value["copy.keyCode"] = entry.copyKeyCode;
    value["copy.keyModifier"] = entry.copyKeyModifier;
    value["copy.delay"] = entry.copyDelay;
    value["copy.message"] = messageToJson(entry, copyMessage);
    value["paste.keyCode"] = entry.pasteKeyCode;
    value["paste.keyModifier"] = entry.pasteKeyModifier;
    value["paste.delay"] = entry.pasteDelay;
    value["paste.message"] = messageToJson(entry, pasteMessage);
    return value;
}

std::vector<WindowKeyEventEntry> readWindowKeyEvents(const nlohmann::json& value) {
    std::vector<WindowKeyEventEntry> records;
    if (!value.is_array()) return records;
    for (const nlohmann::json& element : value) {
        if (!element.is_object()) continue;
        WindowKeyEventEntry record;
        record.caption = getString(element, "caption", Text());
        record.captionMatchCondition =
            toInt32(getNumber(element, "captionMatchCondition", CAPTION_BEGINS_WITH), CAPTION_BEGINS_WITH);
        record.copyLimit = toInt32(getNumber(element, "copyLimit", -1), -1);
        const auto keyEvent = element.find("keyEvent");
        if (keyEvent != element.end()) record.keyEvent = readKeyEventEntry(*keyEvent);
        records.push_back(std::move(record));
    }
    return records;
}

nlohmann::json windowKeyEventsToJson(const std::vector<WindowKeyEventEntry>& records) {
    // Null reads back as an empty list, since readWindowKeyEvents accepts only arrays.
    if (records.empty()) return nullptr;
    nlohmann::json array = nlohmann::json::array();
    for (const WindowKeyEventEntry& record : records) {
        nlohmann::json object = nlohmann::json::object();
        object["caption"] = toUtf8(record.caption);
        object["captionMatchCondition"] = record.captionMatchCondition;
        object["keyEvent"] = keyEventEntryToJson(record.keyEvent);
        object["copyLimit"] = record.copyLimit;
        array.push_back(std::move(object));
    }
    return array;
}

}  // namespace v3
