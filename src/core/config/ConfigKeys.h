#pragma once
// The tables of settings.json and state.json, built from the rows of ConfigKeyList.h:
// each key's JSON name, the CInit member and the type with its default. Reading,
// writing and the defaults all follow from these two tables.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Init.h"

namespace v3 {

struct IntegerKey {  // 32-bit signed, written as a JSON integer
    std::int32_t CInit::*member;
    std::int32_t fallback;
};
struct UnsignedKey {  // 32-bit unsigned, the low 32 bits of what is read
    std::uint32_t CInit::*member;
    std::uint32_t fallback;
};
struct BooleanKey {
    bool CInit::*member;
    bool fallback;
};
struct StringKey {
    Text CInit::*member;
    const char16_t* fallback;
};
struct ColorKey {  // stored as "#rrggbb"
    ColorValue CInit::*member;
    ColorValue fallback;
};
struct ChoiceKey {  // an enum class, stored as its number
    std::int32_t (*get)(const CInit& init);
    void (*set)(CInit& init, std::int32_t number);
    std::int32_t fallback;
};
struct CounterKey {  // one of the tree's counters; with `nowByDefault` missing means the time of reading
    std::int32_t TreeCounters::*member;
    std::int32_t fallback;
    bool nowByDefault = false;  // 32-bit seconds since 1970
};
struct StringListKey {  // array of strings
    std::vector<Text> CInit::*member;
};
struct KeyEventKey {  // one key-event record
    KeyEventEntry CInit::*member;
};
struct WindowKeyEventsKey {  // the records by window caption; null when there are none
    std::vector<WindowKeyEventEntry> CInit::*member;
};

using ConfigField = std::variant<IntegerKey, UnsignedKey, BooleanKey, StringKey, ColorKey, ChoiceKey, CounterKey,
                                 StringListKey, KeyEventKey, WindowKeyEventsKey>;

struct ConfigKey {
    std::string_view key;
    ConfigField field;
};

std::span<const ConfigKey> settingsKeys();
std::span<const ConfigKey> stateKeys();

// Each key of the table from the document (defaults for what is missing or of the
// wrong type), into the members.
void readConfigKeys(std::span<const ConfigKey> keys, const nlohmann::json& document, CInit& init,
                    std::int64_t nowUtcSeconds);
// Each key of the table from the members into the document, which must be an object.
void writeConfigKeys(std::span<const ConfigKey> keys, const CInit& init, nlohmann::json& document);

}  // namespace v3
