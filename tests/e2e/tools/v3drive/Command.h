// The driver's subcommands: arguments, results and the registration table.
//
// A command line is a sequence of subcommands, each a name followed by its key=value
// arguments: `v3drive wait-window class=Notepad get-text class=Notepad child-class=Edit`.
// Each subcommand prints one JSON line; the first failure stops the run.
#pragma once

#include "Json.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace v3drive {

class Args {
public:
    explicit Args(std::vector<std::pair<std::wstring, std::wstring>> values) : values_(std::move(values)) {}

    bool has(std::wstring_view key) const;
    std::optional<std::wstring> text(std::wstring_view key) const;
    std::wstring text(std::wstring_view key, std::wstring_view fallback) const;
    // Decimal or 0x-prefixed hexadecimal, optionally negative; nullopt when missing or malformed
    // (a malformed number is remembered and reported as an error by the runner).
    std::optional<long long> integer(std::wstring_view key) const;
    long long integer(std::wstring_view key, long long fallback) const;
    bool flag(std::wstring_view key) const { return integer(key, 0) != 0; }

    // Keys no command looked at: almost always a typo in a test, so the runner rejects them.
    std::vector<std::wstring> unusedKeys() const;
    const std::vector<std::wstring>& malformed() const { return malformed_; }

private:
    std::vector<std::pair<std::wstring, std::wstring>> values_;
    mutable std::set<std::wstring, std::less<>> used_;
    mutable std::vector<std::wstring> malformed_;
};

// Fills `out` with the command's result; on failure sets "error" (see fail) and returns false.
using CommandFn = bool (*)(const Args& args, Json& out);

struct CommandInfo {
    const char* name;
    const char* usage;
    CommandFn run;
};

// Each command group holds one static registrar with its table.
class CommandRegistrar {
public:
    CommandRegistrar(std::initializer_list<CommandInfo> commands);
};

const std::vector<CommandInfo>& registeredCommands();

// Records an error message in `out` and returns false, for `return fail(out, "...")`.
bool fail(Json& out, std::string_view message);
bool fail(Json& out, std::wstring_view message);

}  // namespace v3drive
