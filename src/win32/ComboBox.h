#pragma once
// Drop-down lists whose entries are longer than the box itself.
#include <windows.h>

namespace v3::win32 {

// Widens the combo box's dropped list so that its longest entry shows whole (never narrower
// than the box, never wider than the screen's work area). Call after the entries are added.
void fitDroppedWidth(HWND combo);

}  // namespace v3::win32
