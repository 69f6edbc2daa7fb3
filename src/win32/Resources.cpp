/*
 * Chooses between two modules on each load through one global pointer, which is not owned here, so
 * a change of language affects later loads only. Menus are located with FindResourceW, strings by
 * trying, and icons come from the program alone.
 */
#include "win32/Resources.h"

namespace v3::win32 {

namespace {

HMODULE g_languageModule = nullptr;

// LoadStringW with a zero buffer size hands out a pointer into the resource itself.
Text loadStringFrom(HINSTANCE module, int id) {
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return {};
    // The text in the resource has no terminating null, so the returned length alone bounds the
    // copy.
    return Text(text, text + length);
}

}  // namespace

HINSTANCE programModule() noexcept { return ::GetModuleHandleW(nullptr); }

void setLanguageModule(HMODULE module) noexcept { g_languageModule = module; }

HMODULE languageModule() noexcept { return g_languageModule; }

HINSTANCE resourceModuleFor(LPCWSTR type, int id) noexcept {
    if (g_languageModule && ::FindResourceW(g_languageModule, MAKEINTRESOURCEW(id), type)) return g_languageModule;
    return programModule();
}

Text loadString(int id) {
    if (g_languageModule) {
        // String tables are stored in blocks of 16, so FindResourceW cannot look up a single
        // string id. The string is loaded instead, and an empty result falls back to the program.
        Text text = loadStringFrom(g_languageModule, id);
        if (!text.empty()) return text;
    }
    return loadStringFrom(programModule(), id);
}

MenuOwner loadMenu(int id) noexcept {
    return MenuOwner(::LoadMenuW(resourceModuleFor(MAKEINTRESOURCEW(4) /* RT_MENU */, id), MAKEINTRESOURCEW(id)));
}

IconOwner loadIcon(int id, int size) noexcept {
    return IconOwner(static_cast<HICON>(
        ::LoadImageW(programModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace v3::win32
