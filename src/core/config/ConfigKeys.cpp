#include "core/config/ConfigKeys.h"

#include <array>

#include "core/config/JsonRead.h"
#include "core/config/KeyEvent.h"
#include "core/config/KeyEventJson.h"

namespace v3 {

namespace {

// One table entry per row of ConfigKeyList.h.
#define V3_FIELD_Integer(type, member, fallback) \
    IntegerKey { &CInit::member, fallback }
#define V3_FIELD_Unsigned(type, member, fallback) \
    UnsignedKey { &CInit::member, fallback }
#define V3_FIELD_Boolean(type, member, fallback) \
    BooleanKey { &CInit::member, fallback }
#define V3_FIELD_String(type, member, fallback) \
    StringKey { &CInit::member, fallback }
#define V3_FIELD_Color(type, member, fallback) \
    ColorKey { &CInit::member, fallback }
#define V3_FIELD_Choice(type, member, fallback)                                                                       \
    ChoiceKey {                                                                                                       \
        [](const CInit& init) { return choiceNumber(init.member); },                                                  \
            [](CInit& init, std::int32_t number) { init.member = static_cast<type>(number); }, choiceNumber(fallback) \
    }
#define V3_FIELD_StringList(type, member, fallback) \
    StringListKey { &CInit::member }
#define V3_FIELD_KeyEvent(type, member, fallback) \
    KeyEventKey { &CInit::member }
#define V3_FIELD_WindowKeyEvents(type, member, fallback) \
    WindowKeyEventsKey { &CInit::member }
#define V3_FIELD_Counter(type, member, fallback) \
    CounterKey { &TreeCounters::member, fallback }
#define V3_FIELD_TimeCounter(type, member, fallback) \
    CounterKey { &TreeCounters::member, fallback, true }
#define V3_TABLE_ROW(kind, type, member, key, fallback) ConfigKey{key, V3_FIELD_##kind(type, member, fallback)},

const std::array settingsTable{V3_SETTINGS_KEYS(V3_TABLE_ROW)};
const std::array stateTable{V3_STATE_KEYS(V3_TABLE_ROW)};

// Merges several lambdas into one callable, so that std::visit picks the branch by the type of the
// key struct.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Returns a reference, never a copy: either into the document, valid while that lives unchanged,
// or to one shared null that lives on after the call.
const nlohmann::json& memberOrNull(const nlohmann::json& document, std::string_view key) {
    static const nlohmann::json null;
    if (!document.is_object()) return null;
    const auto it = document.find(key);
    return it == document.end() ? null : *it;
}

// Appending is defined for null and arrays only; any other value stands for an
// empty list and becomes a proper array.
void writeStringList(const std::vector<Text>& names, nlohmann::json& value) {
    // Clearing keeps the array type, so an emptied list is written as []. A key that is new to the
    // document starts as null and, with no names, stays null; getStringList reads both as an empty
    // list.
    if (value.is_array()) value.clear();
    else if (!value.is_null()) value = nlohmann::json::array();
    for (const Text& name : names) value.push_back(toUtf8(name));
}

}  // namespace

std::span<const ConfigKey> settingsKeys() { return settingsTable; }
std::span<const ConfigKey> stateKeys() { return stateTable; }

void readConfigKeys(std::span<const ConfigKey> keys, const nlohmann::json& document, CInit& init,
                    std::int64_t nowUtcSeconds) {
    for (const ConfigKey& entry : keys) {
        const std::string_view key = entry.key;
        std::visit(Overloaded{
                       [&](const IntegerKey& f) {
                           init.*f.member = toInt32(getNumber(document, key, f.fallback), f.fallback);
                       },
                       [&](const UnsignedKey& f) {
                           init.*f.member = toUint32(getNumber(document, key, f.fallback), f.fallback);
                       },
                       [&](const BooleanKey& f) { init.*f.member = getBool(document, key, f.fallback); },
                       [&](const StringKey& f) { init.*f.member = getString(document, key, f.fallback); },
                       [&](const ColorKey& f) {
                           init.*f.member =
                               parseColor(toUtf8(getString(document, key, fromUtf8(formatColor(f.fallback)))));
                       },
                       [&](const ChoiceKey& f) {
                           f.set(init, toInt32(getNumber(document, key, f.fallback), f.fallback));
                       },
                       [&](const CounterKey& f) {
                           const auto now = static_cast<std::int32_t>(nowUtcSeconds);  // 32-bit seconds
                           const std::int32_t fallback = f.nowByDefault ? now : f.fallback;
                           init.treeCounters.*f.member = toInt32(getNumber(document, key, fallback), fallback);
                       },
                       [&](const StringListKey& f) {
                           (init.*f.member).clear();
                           getStringList(document, key, init.*f.member);
                       },
                       [&](const KeyEventKey& f) { init.*f.member = readKeyEventEntry(memberOrNull(document, key)); },
                       [&](const WindowKeyEventsKey& f) {
                           // No key at all is a first start, which gets the shipped records;
                           // null is a list the user emptied.
                           const bool absent = !document.is_object() || !document.contains(key);
                           init.*f.member =
                               absent ? shippedWindowKeyEvents() : readWindowKeyEvents(memberOrNull(document, key));
                       },
                   },
                   entry.field);
    }
}

void writeConfigKeys(std::span<const ConfigKey> keys, const CInit& init, nlohmann::json& document) {
    for (const ConfigKey& entry : keys) {
        // Creates the key as null when it is absent, otherwise refers to the old value, which is
        // replaced in place. Keys outside the table are not touched.
        nlohmann::json& value = document[std::string(entry.key)];
        std::visit(Overloaded{
                       [&](const IntegerKey& f) { value = init.*f.member; },
                       [&](const UnsignedKey& f) { value = init.*f.member; },
                       [&](const BooleanKey& f) { value = init.*f.member; },
                       [&](const StringKey& f) { value = toUtf8(init.*f.member); },
                       [&](const ColorKey& f) { value = formatColor(init.*f.member); },
                       [&](const ChoiceKey& f) { value = f.get(init); },
                       [&](const CounterKey& f) { value = init.treeCounters.*f.member; },
                       [&](const StringListKey& f) { writeStringList(init.*f.member, value); },
                       [&](const KeyEventKey& f) { value = keyEventEntryToJson(init.*f.member); },
                       [&](const WindowKeyEventsKey& f) { value = windowKeyEventsToJson(init.*f.member); },
                   },
                   entry.field);
    }
}

}  // namespace v3
