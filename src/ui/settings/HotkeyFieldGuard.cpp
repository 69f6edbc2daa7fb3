#include "ui/settings/HotkeyFieldGuard.h"

#include <commctrl.h>

#include <initializer_list>

#include "ui/settings/HotkeyControl.h"

namespace v3::ui {

namespace {

bool isModifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || (key >= VK_LSHIFT && key <= VK_RMENU);
}

// The thread's own key state, which a message taken from the queue has already updated.
int modifiersDown() {
    int count = 0;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (::GetKeyState(key) & 0x8000) ++count;
    return count;
}

constexpr LPARAM kWasDown = LPARAM{1} << 30;

}  // namespace

bool HotkeyFieldGuard::preTranslate(const MSG& message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!isModifier(message.wParam)) {
            if (modifiersDown() == 0) pageSwitch_ = false;
            if (message.hwnd == field_) keyTaken_ = true;
            return false;
        }
        if (!CMyHotkeyCtrl::isHotkeyControl(message.hwnd)) return false;
        // Under a burst of input the page may switch before its Ctrl is read from the queue.
        if (pageSwitch_) return true;
        if (message.hwnd != field_ || (!(message.lParam & kWasDown) && modifiersDown() == 1)) {
            field_ = message.hwnd;
            keyBefore_ = ::SendMessageW(message.hwnd, HKM_GETHOTKEY, 0, 0);
            keyTaken_ = false;
        }
        return false;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        if (!isModifier(message.wParam)) return false;
        const bool allUp = modifiersDown() == 0;
        const bool eat = CMyHotkeyCtrl::isHotkeyControl(message.hwnd) && (pageSwitch_ || message.hwnd != field_);
        if (allUp) {
            pageSwitch_ = false;
            field_ = nullptr;
        }
        // Pressed for the dialog or in another field, it would only clear this one.
        return eat;
    }
    case WM_HOTKEY:
        // The dialog's own key: the field gets back what it held before the modifiers went down.
        if (field_ && !keyTaken_ && ::IsWindow(field_))
            ::SendMessageW(field_, HKM_SETHOTKEY, static_cast<WPARAM>(keyBefore_), 0);
        field_ = nullptr;
        pageSwitch_ = true;
        return false;
    default:
        return false;
    }
}

}  // namespace v3::ui
