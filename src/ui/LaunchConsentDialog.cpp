#include "ui/LaunchConsentDialog.h"

#include "base/ResourceIds.h"
#include "win32/WindowText.h"

namespace v3::app {

LaunchConsentDialog::LaunchConsentDialog() noexcept : Dialog(IDD_LAUNCH_CONSENT) {}

LaunchConsent LaunchConsentDialog::ask(const Text& what) {
    what_ = what;
    // No owner: our windows are hidden while an item is pasted.
    switch (runModal(nullptr)) {
        case IDC_CONSENT_RUN: return LaunchConsent::Run;
        case IDC_CONSENT_RUN_ALWAYS: return LaunchConsent::RunAlways;
        default: return LaunchConsent::Cancel;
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

bool LaunchConsentDialog::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
        case IDC_CONSENT_RUN:
        case IDC_CONSENT_RUN_ALWAYS:
            endDialog(id);
            return true;
        case IDCANCEL:
            endDialog(0);
            return true;
        default:
            return Dialog::OnCommand(id, notifyCode, control);
    }
}

}  // namespace v3::app
