#include "ui/settings/HotkeyControl.h"

#include <commctrl.h>

#include "win32/WindowText.h"

namespace v3::ui {

void CMyHotkeyCtrl::load(HWND control, const StoredKey& key, bool markBelow96Extended) {
    ::SendMessageW(control, HKM_SETHOTKEY, hotkeyControlValue(key, markBelow96Extended), 0);
}

StoredKey CMyHotkeyCtrl::read(HWND control) {
    return storedKeyOfControl(static_cast<unsigned>(::SendMessageW(control, HKM_GETHOTKEY, 0, 0)) & 0xffff);
}

void CMyHotkeyCtrl::read(HWND control, std::uint32_t& keyCode, std::uint32_t& modifiers) {
    const StoredKey key = read(control);
    keyCode = key.keyCode;
    modifiers = key.modifiers;
}

bool CMyHotkeyCtrl::captureAltKeys(const MSG& message) {
    if (message.message != WM_SYSKEYDOWN) return false;
    HWND focus = ::GetFocus();
    if (!focus || focus != message.hwnd || !isHotkeyControl(focus)) return false;
    ::SendMessageW(focus, message.message, message.wParam, message.lParam);
    return true;
}

bool CMyHotkeyCtrl::isHotkeyControl(HWND window) { return win32::hasWindowClass(window, HOTKEY_CLASSW); }

}  // namespace v3::ui
