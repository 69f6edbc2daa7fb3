#pragma once
// CAboutDlg: the About box (dialog 100), with the program's icon and its product line
// read from the program file's version resource.
#include <windows.h>

#include "win32/Dialog.h"

namespace v3::ui {

class CAboutDlg : public win32::Dialog {
public:
    CAboutDlg() noexcept;

protected:
    bool OnInitDialog() override;
};

}  // namespace v3::ui
