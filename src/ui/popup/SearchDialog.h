#pragma once
// CSearchDialog: the modeless find dialog over the popup. It shows the find settings and
// tells its parent, the popup, what the user asks for only by posting the WM_FIND_*
// messages; the popup reads the settings back from it and does the searching.
#include <windows.h>

#include "core/popup/ItemSearch.h"
#include "win32/Dialog.h"

namespace v3::ui {

class CSearchDialog : public win32::Dialog {
public:
    CSearchDialog();

    // Creates and shows the window over `popup` with `settings` in its controls. False
    // when it cannot be created.
    bool open(HWND popup, const FindQuery& settings) noexcept;
    // The settings as the controls show them (the separator is left as given).
    FindQuery read(const FindQuery& stored) const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool PreTranslateMessage(MSG& message) override;

private:
    void post(UINT message) const;

    HWND popup_ = nullptr;
    FindQuery shown_;
};

}  // namespace v3::ui
