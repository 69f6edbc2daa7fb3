/*
 * Selects the whole text on Ctrl+A and swallows the character that the key press produces, with
 * eatCtrlA_ carrying the note from key-down to the next character.
 */
#include "win32/EditCtrl.h"

namespace v3::win32 {

namespace {
constexpr wchar_t kCtrlA = 0x01;  // the character Ctrl+A types
}  // namespace

void CMyEditCtrl::replaceSelection(const wchar_t* text) noexcept {
    ::SendMessageW(handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

bool CMyEditCtrl::OnKeyDown(UINT virtualKey, LPARAM) {
    // A negative key state means the key is down. Alt must be up, so AltGr+A, which reports Ctrl
    // and Alt together, still types its character.
    if (virtualKey != 'A' || ::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_MENU) < 0) return false;
    ::SendMessageW(handle(), EM_SETSEL, 0, -1);
    ::SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
    eatCtrlA_ = true;
    return true;
}

bool CMyEditCtrl::OnChar(wchar_t character, LPARAM) {
    if (!eatCtrlA_) return false;
    // Cleared whatever character arrives, so a note left over from one key press affects one
    // character at most.
    eatCtrlA_ = false;
    return character == kCtrlA;
}

}  // namespace v3::win32
