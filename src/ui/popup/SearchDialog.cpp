#include "ui/popup/SearchDialog.h"

#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "win32/WindowText.h"

namespace v3::ui {

namespace {

// Beside the popup, so that the tree and its selection stay in sight: to its right, else
// to its left, kept inside the popup's monitor.
void placeBeside(HWND dialog, HWND popup) {
    RECT popupRect{};
    RECT own{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetWindowRect(popup, &popupRect) || !::GetWindowRect(dialog, &own) ||
        !::GetMonitorInfoW(::MonitorFromWindow(popup, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& area = monitor.rcWork;
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    LONG x = popupRect.right;
    if (x + width > area.right) x = popupRect.left - width;
    if (x < area.left) x = area.left;
    LONG y = popupRect.top;
    if (y + height > area.bottom) y = area.bottom - height;
    if (y < area.top) y = area.top;
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CSearchDialog::CSearchDialog() : Dialog(IDD_FIND) {}

bool CSearchDialog::open(HWND popup, const FindQuery& settings) noexcept {
    popup_ = popup;
    shown_ = settings;
    if (!exists() && !createModeless(popup)) return false;
    placeBeside(handle(), popup);
    ::ShowWindow(handle(), SW_SHOW);
    ::SetFocus(item(IDC_FIND_KEYWORDS));
    return true;
}

bool CSearchDialog::OnInitDialog() {
    win32::setWindowText(item(IDC_FIND_KEYWORDS), shown_.keywords);
    ::SendMessageW(item(IDC_FIND_KEYWORDS), EM_SETSEL, 0, -1);
    setChecked(IDC_FIND_NAME, shown_.target & FIND_TARGET_NAME);
    setChecked(IDC_FIND_DATA, shown_.target & FIND_TARGET_DATA);
    // A logic that is neither AND nor OR searches as AND, and is shown so.
    setChecked(shown_.logic == FIND_LOGIC_OR ? IDC_FIND_OR : IDC_FIND_AND, true);
    setChecked(IDC_FIND_CASE_INSENSITIVE, shown_.caseInsensitive);
    return true;
}

FindQuery CSearchDialog::read(const FindQuery& stored) const {
    FindQuery settings = stored;
    if (!exists()) return settings;
    settings.target = (checked(IDC_FIND_NAME) ? FIND_TARGET_NAME : 0) | (checked(IDC_FIND_DATA) ? FIND_TARGET_DATA : 0);
    settings.logic = checked(IDC_FIND_OR) ? FIND_LOGIC_OR : FIND_LOGIC_AND;
    settings.caseInsensitive = checked(IDC_FIND_CASE_INSENSITIVE);
    settings.keywords = win32::windowText(item(IDC_FIND_KEYWORDS));
    return settings;
}

void CSearchDialog::post(UINT message) const {
    if (popup_) ::PostMessageW(popup_, message, 0, 0);
}

bool CSearchDialog::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_FIND_NEXT:
        post(WM_FIND_NEXT);
        return true;
    case IDC_FIND_PREV:
        post(WM_FIND_PREV);
        return true;
    case IDOK:
        post(WM_FIND_ONCE);
        return true;
    case IDCANCEL:
        post(WM_FIND_CLOSE);
        return Dialog::OnCommand(id, notifyCode, control);
    default:
        return false;
    }
}

bool CSearchDialog::PreTranslateMessage(MSG& message) {
    // F3 steps through the matches from the dialog too; the key then goes on as usual.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F3)
        post(::GetKeyState(VK_SHIFT) < 0 ? WM_FIND_PREV : WM_FIND_NEXT);
    return false;
}

}  // namespace v3::ui
