#pragma once
// CMyEditCtrl: an edit control of a dialog in which Ctrl+A selects the whole text. The
// plain edit control of older systems ignores the key (or beeps), so the dialogs that
// let the user write texts route their edits through this class.
#include <windows.h>

#include "win32/Window.h"

namespace v3::win32 {

class CMyEditCtrl : public Window {
public:
    // Routes the dialog's control through this object; false when it does not exist.
    bool attach(HWND edit) noexcept { return edit && subclass(edit); }
    // The same for a control of a dialog by id.
    bool attach(HWND dialog, int controlId) noexcept { return attach(::GetDlgItem(dialog, controlId)); }

    // Replaces the selection with `text` as one step the user can undo.
    void replaceSelection(const wchar_t* text) noexcept;

protected:
    bool OnKeyDown(UINT virtualKey, LPARAM flags) override;
    bool OnChar(wchar_t character, LPARAM flags) override;

private:
    bool eatCtrlA_ = false;  // the character of an eaten Ctrl+A would beep
};

}  // namespace v3::win32
