#pragma once
// CMyHotkeyCtrl: the hotkey controls of the settings dialog, loaded and read in the
// settings' form (RegisterHotKey modifier bits), taking combinations with Alt.
#include <windows.h>

#include "core/settings/HotkeyFlags.h"

namespace v3::ui {

class CMyHotkeyCtrl {
public:
    // Shows the stored key; the by-window editor marks keys below 96 as extended.
    static void load(HWND control, const StoredKey& key, bool markBelow96Extended = false);
    static StoredKey read(HWND control);
    // The same into the two members that hold a key in the settings.
    static void read(HWND control, std::uint32_t& keyCode, std::uint32_t& modifiers);
    // A dialog loop's first look at a message: while a hotkey control has the focus, an
    // Alt key press goes to the control itself, so that it is captured and not taken as
    // a mnemonic of the dialog. True when the message was handled so.
    static bool captureAltKeys(const MSG& message);
    // Whether `window` is a hotkey control (of any dialog); false for null.
    static bool isHotkeyControl(HWND window);
};

}  // namespace v3::ui
