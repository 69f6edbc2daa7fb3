#pragma once
// Dialog 196, "Preparing Data Files": each of its three buttons ends it with its own id.
#include <windows.h>

#include "core/features/Views.h"
#include "win32/Dialog.h"

namespace v3::ui {

class FirstStartDialog : public win32::Dialog, public FirstStartView {
public:
    explicit FirstStartDialog(HWND owner) noexcept;
    // The id of the button that ended it; 0 for Esc, the close box or a failed creation.
    int run() override;

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    HWND owner_;
};

}  // namespace v3::ui
