#include "ui/FirstStartDialog.h"

#include "base/ResourceIds.h"

namespace v3::ui {

FirstStartDialog::FirstStartDialog(HWND owner) noexcept : Dialog(IDD_FIRST_START), owner_(owner) {}

int FirstStartDialog::run() { return static_cast<int>(runModal(owner_)); }

bool FirstStartDialog::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_FIRST_START_CREATE:
    case IDC_FIRST_START_OPEN:
    case IDC_FIRST_START_QUIT:
        endDialog(id);
        return true;
    case IDCANCEL:  // Esc and the close box
        endDialog(0);
        return true;
    default:
        return false;
    }
}

}  // namespace v3::ui
