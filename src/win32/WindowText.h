#pragma once
// A window's or control's text as Text, however long it is, and the name of its class.
#include <windows.h>

#include "base/Text.h"

namespace v3::win32 {

// Empty for a null window, an empty text or a failed read.
Text windowText(HWND window);
void setWindowText(HWND window, const Text& text);

// Whether the window's class is `className`, compared as the system compares class names
// (without regard to case); false for a null window.
bool hasWindowClass(HWND window, const wchar_t* className);

}  // namespace v3::win32
