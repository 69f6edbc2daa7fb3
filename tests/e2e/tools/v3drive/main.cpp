// v3drive: drives windows of other programs from inside Wine for the end-to-end tests.
// Usage: v3drive <command> [key=value ...] [<command> [key=value ...] ...]
// Prints one JSON line per command; exit code 0 when all succeeded, 1 when one failed
// (the rest are skipped), 2 for a usage error.
#include "Command.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using v3drive::Args;
using v3drive::Json;

struct Invocation {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> values;
};

void writeLine(const std::string& line) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    FlushFileBuffers(out);
}

const v3drive::CommandInfo* findCommand(const std::wstring& name) {
    for (const auto& command : v3drive::registeredCommands()) {
        if (v3drive::fromUtf8(command.name) == name) return &command;
    }
    return nullptr;
}

std::vector<Invocation> parse(int argc, wchar_t** argv) {
    std::vector<Invocation> invocations;
    for (int i = 1; i < argc; ++i) {
        std::wstring token = argv[i];
        auto equals = token.find(L'=');
        if (equals == std::wstring::npos) {
            invocations.push_back({token, {}});
        } else if (invocations.empty()) {
            invocations.push_back({L"", {}});  // reported as a usage error below
        } else {
            invocations.back().values.emplace_back(token.substr(0, equals), token.substr(equals + 1));
        }
    }
    return invocations;
}

int printHelp() {
    for (const auto& command : v3drive::registeredCommands()) {
        writeLine(Json::object()
                      .set("cmd", Json::string(std::string_view(command.name)))
                      .set("usage", Json::string(std::string_view(command.usage)))
                      .text());
    }
    return 0;
}

bool runOne(const Invocation& invocation) {
    Json out = Json::object();
    out.set("cmd", invocation.name);
    const auto* command = findCommand(invocation.name);
    if (!command) {
        v3drive::fail(out, L"unknown command \"" + invocation.name + L"\"");
        out.set("ok", false);
        writeLine(out.text());
        return false;
    }
    Args args(invocation.values);
    Json result = Json::object();
    bool ok = command->run(args, result);
    for (const auto& key : args.malformed()) {
        ok = v3drive::fail(result, L"argument " + key + L" is not a number");
    }
    for (const auto& key : args.unusedKeys()) {
        ok = v3drive::fail(result, L"unknown argument " + key + L" for " + invocation.name);
    }
    out.set("ok", ok);
    // Splice the command's own members after cmd and ok.
    std::string text = out.text();
    const std::string& members = result.text();
    if (members.size() > 2) {
        text.pop_back();
        text.push_back(',');
        text.append(members, 1, std::string::npos);
    }
    writeLine(text);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // First of all, so that the harness can tell a tool that never ran from a command that ran
    // and failed.
    writeLine("#v3drive");
    // Screen pixels, as the program under test (aware per monitor) sees them: an unaware tool
    // gets coordinates scaled by the DPI from Windows and Wine 10 (Wine 8 scales nothing), and
    // its clicks would land elsewhere.
    SetProcessDPIAware();
    auto invocations = parse(argc, argv);
    if (invocations.empty() || (invocations.size() == 1 && invocations[0].name == L"help")) return printHelp();
    for (const auto& invocation : invocations) {
        if (invocation.name.empty()) {
            writeLine(R"({"cmd":"","ok":false,"error":"arguments before the first command"})");
            return 2;
        }
    }
    for (const auto& invocation : invocations) {
        if (!runOne(invocation)) return 1;
    }
    return 0;
}
