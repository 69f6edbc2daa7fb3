#pragma once
// Dynamic libraries: the language module and the plug-ins.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Text.h"

namespace v3 {

class Library {
public:
    virtual ~Library() = default;                // frees the library
    virtual void* symbol(const char* name) = 0;  // null when the export is missing
};

// The plug-in host program, beside the program file.
inline constexpr char16_t PLUGIN_HOST_FILE_NAME[] = u"v3plughost.exe";

// How a call in the plug-in host process ended.
struct PluginHostRun {
    enum class Outcome {
        Finished,    // the host answered: `reply` holds its bytes
        Crashed,     // the host ended without an answer (a fault inside the plug-in): `exitCode`
        TimedOut,    // no answer within the time limit: the host was stopped
        NotStarted,  // the host program is missing or could not be started
    };
    Outcome outcome = Outcome::NotStarted;
    std::uint32_t exitCode = 0;
    std::string reply;
};

class Libraries {
public:
    virtual ~Libraries() = default;
    // Loads exactly the file named (a full path); null when it cannot be loaded.
    virtual std::unique_ptr<Library> load(const Text& path) = 0;
    // Loads exactly the file named (a full path) as a resource-only language module: none
    // of its code runs. While the returned object lives, strings, menus and dialog
    // templates are taken from it first. Null when it cannot be loaded.
    virtual std::unique_ptr<Library> loadLanguageModule(const Text& path) = 0;
    // Hands the bytes of one data plug-in call to the plug-in host, a process of its own
    // beside the program that loads the library named in them, and waits at most
    // `timeoutMs` for its answer. A plug-in that crashes or hangs costs the host only.
    virtual PluginHostRun runDataPlugin(std::string_view request, std::uint32_t timeoutMs) = 0;
};

}  // namespace v3
