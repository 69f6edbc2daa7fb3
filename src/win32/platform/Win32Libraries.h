#pragma once
// Libraries loaded by their full path only, so a planted file of the same name in the
// current or search folders is never picked up.
#include "platform/Libraries.h"

namespace v3::win32 {

class Win32Libraries : public Libraries {
public:
    std::unique_ptr<Library> load(const Text& path) override;
    // Mapped as an image resource, never run; the resource layer takes strings, menus and
    // dialog templates from it while the returned object lives.
    std::unique_ptr<Library> loadLanguageModule(const Text& path) override;
    PluginHostRun runDataPlugin(std::string_view request, std::uint32_t timeoutMs) override;
    // A library of the system folder by its file name ("dwmapi.dll"), never one of the same
    // name elsewhere; null when it cannot be loaded. Only the Win32 layer binds system
    // libraries (win32::SystemLibrary), so the platform interface does not offer it.
    std::unique_ptr<Library> loadSystemLibrary(const Text& fileName);
};

// A drive path ("C:\..." or "C:/...") or a UNC path ("\\server\..."); everything else
// would be looked up relative to some folder.
bool isFullPath(TextView path) noexcept;

}  // namespace v3::win32
