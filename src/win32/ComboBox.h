#pragma once
// Combo boxes: adding an entry, and drop-down lists whose entries are longer than the box itself.
#include <windows.h>

#include "base/Text.h"

namespace v3::win32 {

// Appends `text` to the list; its index, negative (CB_ERR, CB_ERRSPACE) when it was not added.
int addComboString(HWND combo, const Text& text);

// Widens the combo box's dropped list so that its longest entry shows whole (never narrower
// than the box, never wider than the screen's work area). Call after the entries are added.
void fitDroppedWidth(HWND combo);

}  // namespace v3::win32
