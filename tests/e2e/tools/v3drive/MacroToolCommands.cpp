// What the macro tests need besides input: calling a macro plug-in the way the program
// does, and a marker file written by a program that a macro started.
#include <windows.h>

#include "Command.h"
#include "Handle.h"

#include <vector>

#include "vrilo3_plugin.h"

namespace v3drive {
namespace {

// Two driver commands: one loads a DLL, calls its VriloPlugIn export with a parameter, a result
// buffer and two descriptor structs, and reports the text left in the buffer; the other encodes
// text as UTF-8 and writes it to a file. The library wrapper lives until the plug-in command
// returns, so the function pointer taken from the module stays valid during the call.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {}
    ~LoadedLibrary() {
        if (module_) FreeLibrary(module_);
    }
    // Each owner frees one LoadLibraryW reference, so a copy would free the same reference twice.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

// plugin-call dll=<path> [parameter=...]: VriloPlugIn's answer.
bool pluginCall(const Args& args, Json& out) {
    auto path = args.text(L"dll");
    if (!path) return fail(out, "plugin-call needs dll=");
    const std::wstring parameter = args.text(L"parameter", L"");
    LoadedLibrary library(*path);
    if (!library.get()) return fail(out, "the library does not load");
    auto function = reinterpret_cast<Vrilo3MacroPluginFunction>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "VriloPlugIn")));
    if (!function) return fail(out, "the library has no VriloPlugIn");

    // Zero-filled, so a plug-in that writes nothing yields an empty result.
    std::vector<wchar_t> result(VRILO3_PLUGIN_MIN_RESULT_SIZE, L'\0');
    const Vrilo3PluginEntry entry{
        sizeof(Vrilo3PluginEntry), VRILO3_PLUGIN_ENTRY_VERSION, VRILO3_KIND_PERMANENT, -1, 1, -1, 0, 0, u"", u"", u""};
    const Vrilo3PluginTarget target{sizeof(Vrilo3PluginTarget), VRILO3_PLUGIN_TARGET_VERSION, 0, 0};
    // The buffer size is passed in characters, not bytes.
    function(reinterpret_cast<const Vrilo3Char*>(parameter.c_str()), reinterpret_cast<Vrilo3Char*>(result.data()),
             static_cast<int32_t>(result.size()), &entry, &target);
    // The view below scans for a null, so one is forced into the last slot in case the plug-in
    // filled the whole buffer.
    result.back() = L'\0';
    out.set("result", std::wstring_view(result.data()));
    return true;
}

// write-file path=<path> [text=...]: the file with the text in UTF-8.
bool writeFile(const Args& args, Json& out) {
    auto path = args.text(L"path");
    if (!path) return fail(out, "write-file needs path=");
    const std::wstring text = args.text(L"text", L"");
    // This first call only measures. The length is explicit, so no terminator is counted: "é"
    // gives 2 bytes, and an empty text gives 0 and an empty file.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    UniqueHandle file(
        CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A short write counts as a failure too.
    if (!file.get() || !WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) ||
        written != utf8.size())
        return fail(out, "the file cannot be written");
    return true;
}

const CommandRegistrar registrar{
    {"plugin-call", "dll=<path> [parameter=...]: what the macro plug-in's VriloPlugIn answers", pluginCall},
    {"write-file", "path=<path> [text=...]: writes the text as UTF-8 (a marker for started programs)", writeFile},
};

}  // namespace
}  // namespace v3drive
