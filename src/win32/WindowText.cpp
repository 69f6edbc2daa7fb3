/*
 * Reads a window's text in two calls, one for the length and one for the characters, converting
 * between Text and wide strings.
 */
#include "win32/WindowText.h"

#include <string>

#include "win32/WideText.h"

namespace v3::win32 {

Text windowText(HWND window) {
    const int length = window ? ::GetWindowTextLengthW(window) : 0;
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    // Windows may report a greater length than it then copies, so the copied count sets the
    // result's size.
    return copied > 0 ? fromWide(std::wstring_view(text.data(), static_cast<std::size_t>(copied))) : Text();
}

void setWindowText(HWND window, const Text& text) { ::SetWindowTextW(window, toWide(text).c_str()); }

bool hasWindowClass(HWND window, const wchar_t* className) {
    wchar_t name[64] = {};  // longer than any class name asked about
    return window && ::GetClassNameW(window, name, 64) > 0 && ::lstrcmpiW(name, className) == 0;
}

}  // namespace v3::win32
