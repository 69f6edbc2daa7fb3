#pragma once
// Dialog 210, "Run This Item?": what an item from another file is about to start, and
// the user's answer.
#include <windows.h>

#include "core/features/Views.h"
#include "win32/Dialog.h"

namespace v3::ui {

class LaunchConsentDialog : public win32::Dialog, public LaunchConsentView {
public:
    LaunchConsentDialog() noexcept;
    // Cancel also for Esc, the close box and a dialog that could not be shown.
    LaunchConsent ask(const Text& what, WindowHandle target) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    // Gives the foreground to the target, then ends with `result`.
    void finish(INT_PTR result);

    Text what_;
    HWND target_ = nullptr;
};

}  // namespace v3::ui
