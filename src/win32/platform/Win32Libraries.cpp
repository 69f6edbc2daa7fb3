#include "win32/platform/Win32Libraries.h"

#include <windows.h>

#include "win32/Check.h"
#include "win32/Handles.h"
#include "win32/Resources.h"
#include "win32/WideText.h"
#include "win32/platform/Win32PluginHost.h"

namespace v3::win32 {

namespace {

// Pointers from symbol() are valid only while this object lives, since destroying it releases the
// module they point into.
class LoadedLibrary : public Library {
public:
    explicit LoadedLibrary(LibraryOwner module) noexcept : module_(std::move(module)) {}
    void* symbol(const char* name) override {
        return name ? reinterpret_cast<void*>(::GetProcAddress(module_.get(), name)) : nullptr;
    }

private:
    LibraryOwner module_;
};

// A resource-only module: its code never runs, so it exports nothing we would call.
class LanguageModule : public Library {
public:
    explicit LanguageModule(LibraryOwner module) noexcept : module_(std::move(module)) {
        setLanguageModule(module_.get());
    }
    // The destructor body runs before module_ is released, so the resource layer lets go of the
    // handle while it is still valid.
    ~LanguageModule() override { setLanguageModule(nullptr); }
    void* symbol(const char*) override { return nullptr; }

private:
    LibraryOwner module_;
};

bool isSeparator(char16_t c) noexcept { return c == u'\\' || c == u'/'; }

// No "cannot find a library" message boxes while a plug-in is tried.
class QuietErrorMode {
public:
    // The mode belongs to this thread alone, so loads on other threads keep theirs; the destructor
    // puts the old one back on every return path.
    QuietErrorMode() noexcept { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
    ~QuietErrorMode() { ::SetThreadErrorMode(previous_, nullptr); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    DWORD previous_ = 0;
};

}  // namespace

// "C:\a" passes, while "C:a" and "\a" fail: the first depends on the drive's current folder, the
// second on the current drive.
bool isFullPath(TextView path) noexcept {
    if (path.size() >= 3 && path[1] == u':' && isSeparator(path[2])) {
        const char16_t drive = path[0];
        return (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
    }
    // The third character must begin a server name, so "\\\a" is refused.
    return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
}

std::unique_ptr<Library> Win32Libraries::load(const Text& path) {
    if (!isFullPath(path)) return nullptr;
    const std::wstring widePath = toWide(path);
    QuietErrorMode quiet;
    // The library's own folder and the system folders serve its dependencies, never the
    // current folder or PATH.
    LibraryOwner module(::LoadLibraryExW(widePath.c_str(), nullptr,
                                         LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    // The error code has to be read before any other system call can change it. Other errors, such
    // as a missing file, are final and not retried.
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER)  // systems without the safe search flags
        module.reset(::LoadLibraryExW(widePath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module) return nullptr;
    return std::make_unique<LoadedLibrary>(std::move(module));
}

std::unique_ptr<Library> Win32Libraries::loadLanguageModule(const Text& path) {
    if (!isFullPath(path)) return nullptr;
    QuietErrorMode quiet;
    // Mapped as data, the module has no entry point called and its dependencies are not loaded, so
    // the search flags of load() are not needed.
    LibraryOwner module(
        ::LoadLibraryExW(toWide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return nullptr;
    return std::make_unique<LanguageModule>(std::move(module));
}

PluginHostRun Win32Libraries::runDataPlugin(std::string_view request, std::uint32_t timeoutMs) {
    return runPluginHost(request, timeoutMs);
}

std::unique_ptr<Library> Win32Libraries::loadSystemLibrary(const Text& fileName) {
    // A separator or drive colon would let the name point outside the system folder.
    if (fileName.empty() || fileName.find_first_of(u"\\/:") != Text::npos) return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = V3_CHECK(::GetSystemDirectoryW(folder, MAX_PATH));
    // GetSystemDirectoryW returns 0 on failure and the size it needs when the buffer is too small;
    // in both cases folder holds no usable path.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + toWide(fileName);
    QuietErrorMode quiet;
    LibraryOwner module(V3_CHECK(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)));
    if (!module) return nullptr;
    return std::make_unique<LoadedLibrary>(std::move(module));
}

}  // namespace v3::win32
