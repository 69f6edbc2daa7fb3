#pragma once
// Dialogs from resource templates (taken from the language module when it has them).
// A modal dialog runs its own message loop that still hands every queued message to
// the application's filter first, so thread hotkeys keep working while it is open.
#include <windows.h>

#include "win32/Window.h"

namespace v3::win32 {

class Dialog : public Window {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}

    // Shows the dialog with `owner` disabled until it ends. Returns the value given to
    // endDialog; 0 when the dialog could not be created or the program is quitting.
    INT_PTR runModal(HWND owner) noexcept;
    // Creates the dialog without showing it (unless its template says so); it stays
    // until destroyed. False when the template cannot be created.
    bool createModeless(HWND parent) noexcept;
    // Ends a modal dialog with `result`; hides a modeless one.
    void endDialog(INT_PTR result) noexcept;

    bool isModal() const noexcept { return modal_; }
    // The dialog object of a window made by this class; null for any other window.
    static Dialog* fromHandle(HWND window) noexcept;
    // The dialog's own look at a queued message before anything else: each message a
    // modal dialog's loop takes, and each message for a modeless dialog or one of its
    // controls before the dialog manager sees it. True when it was handled and goes no
    // further.
    virtual bool PreTranslateMessage(MSG& message) { return false; }
    HWND item(int controlId) const noexcept { return ::GetDlgItem(handle(), controlId); }
    // A check box or radio button of the dialog.
    bool checked(int controlId) const noexcept { return ::IsDlgButtonChecked(handle(), controlId) == BST_CHECKED; }
    void setChecked(int controlId, bool on) noexcept {
        ::CheckDlgButton(handle(), controlId, on ? BST_CHECKED : BST_UNCHECKED);
    }

protected:
    // WM_INITDIALOG; true lets the system give the focus to the first control.
    virtual bool OnInitDialog() { return true; }
    // IDOK and IDCANCEL end the dialog with their id.
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    HWND createFromTemplate(HWND parent) noexcept;

    int templateId_;
    bool modal_ = false;
    bool ended_ = false;
    INT_PTR result_ = 0;
};

}  // namespace v3::win32
