/*
 * Looks up the arguments of a subcommand, gathers the command table and records errors. A
 * successful lookup marks its key as used, and the integer and fallback forms get this by going
 * through text. unusedKeys therefore means something only after the command has run.
 */
#include "Command.h"

#include <cwchar>

namespace v3drive {

bool Args::has(std::wstring_view key) const {
    for (const auto& [name, value] : values_) {
        if (name == key) {
            used_.emplace(name);
            return true;
        }
    }
    return false;
}

std::optional<std::wstring> Args::text(std::wstring_view key) const {
    for (const auto& [name, value] : values_) {
        if (name == key) {
            used_.emplace(name);
            // If a key is given twice, the first value counts.
            return value;
        }
    }
    return std::nullopt;
}

std::wstring Args::text(std::wstring_view key, std::wstring_view fallback) const {
    auto value = text(key);
    return value ? *value : std::wstring(fallback);
}

std::optional<long long> Args::integer(std::wstring_view key) const {
    auto value = text(key);
    if (!value) return std::nullopt;
    const wchar_t* begin = value->c_str();
    wchar_t* end = nullptr;
    long long number = std::wcstoll(begin, &end, 0);
    // The whole value must be consumed: "12a" stops at the a and is malformed, while 0x10 reads as
    // 16.
    if (value->empty() || end != begin + value->size()) {
        malformed_.emplace_back(key);
        return std::nullopt;
    }
    return number;
}

long long Args::integer(std::wstring_view key, long long fallback) const {
    auto value = integer(key);
    return value ? *value : fallback;
}

std::vector<std::wstring> Args::unusedKeys() const {
    std::vector<std::wstring> unused;
    for (const auto& [name, value] : values_) {
        if (!used_.contains(name)) unused.push_back(name);
    }
    return unused;
}

namespace {
std::vector<CommandInfo>& table() {
    // Built on first use, because registrars in other source files may run before this file's own
    // statics are ready.
    static std::vector<CommandInfo> commands;
    return commands;
}
}  // namespace

CommandRegistrar::CommandRegistrar(std::initializer_list<CommandInfo> commands) {
    table().insert(table().end(), commands.begin(), commands.end());
}

const std::vector<CommandInfo>& registeredCommands() { return table(); }

bool fail(Json& out, std::string_view message) {
    // The first error stays, so a general message from a caller cannot hide the specific one.
    if (!out.has("error")) out.set("error", Json::string(message));
    return false;
}

bool fail(Json& out, std::wstring_view message) {
    if (!out.has("error")) out.set("error", Json::string(message));
    return false;
}

}  // namespace v3drive
