#pragma once
// A window's or control's text as Text, however long it is.
#include <windows.h>

#include "base/Text.h"

namespace v3::win32 {

// Empty for a null window, an empty text or a failed read.
Text windowText(HWND window);

}  // namespace v3::win32
