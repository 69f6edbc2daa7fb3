// v3plughost.exe: makes one call into a data plug-in library for vrilo3.exe, in a process
// of its own, so that a plug-in that crashes or never returns ends this process only.
//
//   v3plughost.exe <request file> <reply file>
//
// The request names the library, the call and its file (and, for a write, the records);
// the reply holds the plug-in's answer. Exit code 0 when the reply was written; a fault
// inside the plug-in ends the process with the fault's code and no reply.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/FileBytes.h"
#include "core/data/PluginCalls.h"
#include "core/data/PluginWire.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_BAD_REQUEST = 3;
constexpr int EXIT_NO_REPLY = 4;

// A fault inside the plug-in ends the process at once, with its code, and no box asks
// anyone anything: the program reads the code.
LONG WINAPI endWithTheFault(EXCEPTION_POINTERS* fault) {
    const DWORD code = fault && fault->ExceptionRecord ? fault->ExceptionRecord->ExceptionCode : 1;
    ::TerminateProcess(::GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

class HostedLibrary : public v3::Library {
public:
    explicit HostedLibrary(HMODULE module) : module_(module) {}
    ~HostedLibrary() override { ::FreeLibrary(module_); }
    HostedLibrary(const HostedLibrary&) = delete;
    HostedLibrary& operator=(const HostedLibrary&) = delete;
    void* symbol(const char* name) override { return reinterpret_cast<void*>(::GetProcAddress(module_, name)); }

private:
    HMODULE module_;
};

// The library's own folder and the system folders serve its dependencies, never the
// current folder or PATH.
HMODULE loadPlugin(const std::wstring& path) {
    HMODULE module =
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER)  // systems without the safe search flags
        module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(endWithTheFault);
    if (argc != 3) return EXIT_USAGE;

    const std::optional<std::string> bytes = v3::readWholeFile(std::filesystem::path(argv[1]));
    std::optional<v3::PluginRequest> request = bytes ? v3::decodePluginRequest(*bytes) : std::nullopt;
    if (!request) return EXIT_BAD_REQUEST;

    std::string reply;
    const std::wstring libraryPath(request->libraryPath.begin(), request->libraryPath.end());
    if (HMODULE module = loadPlugin(libraryPath)) {
        HostedLibrary library(module);
        reply = v3::servePluginRequest(*request, library);
    } else {
        reply = v3::encodeLibraryNotLoaded();
    }

    std::ofstream out(std::filesystem::path(argv[2]), std::ios::binary | std::ios::trunc);
    out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
    out.close();
    return out ? 0 : EXIT_NO_REPLY;
}
