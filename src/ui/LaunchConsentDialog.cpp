#include "ui/LaunchConsentDialog.h"

#include "base/ResourceIds.h"
#include "win32/HandleValues.h"
#include "win32/WindowText.h"

namespace v3::ui {

LaunchConsentDialog::LaunchConsentDialog() noexcept : Dialog(IDD_LAUNCH_CONSENT) {}

LaunchConsent LaunchConsentDialog::ask(const Text& what, WindowHandle target) {
    what_ = what;
    target_ = win32::toHwnd(target);
    // No owner: our windows are hidden while an item is pasted.
    switch (runModal(nullptr)) {
    case IDC_CONSENT_RUN:
        return LaunchConsent::Run;
    case IDC_CONSENT_RUN_ALWAYS:
        return LaunchConsent::RunAlways;
    default:
        return LaunchConsent::Cancel;
    }
}

bool LaunchConsentDialog::OnInitDialog() {
    win32::setWindowText(item(IDC_CONSENT_WHAT), what_);
    // The target of the paste is in front: the question must be seen, and Cancel, the
    // default, has the focus so that a key meant for the target runs nothing.
    ::SetForegroundWindow(handle());
    ::SetFocus(item(IDCANCEL));
    return false;
}

// Closing the active dialog would have the system activate the next window in line (under
// Wine often the taskbar, whose activation lands late and takes the foreground back from the
// target, and with it the paste keys): the target takes it first.
void LaunchConsentDialog::finish(INT_PTR result) {
    if (target_) ::SetForegroundWindow(target_);
    endDialog(result);
}

bool LaunchConsentDialog::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_CONSENT_RUN:
    case IDC_CONSENT_RUN_ALWAYS:
        finish(id);
        return true;
    case IDCANCEL:
        finish(0);
        return true;
    default:
        return Dialog::OnCommand(id, notifyCode, control);
    }
}

}  // namespace v3::ui
