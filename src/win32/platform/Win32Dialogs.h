#pragma once
// Message boxes and the common open and save dialogs.
#include "platform/Dialogs.h"

namespace v3::win32 {

class Win32Dialogs : public Dialogs {
public:
    MessageResult messageBox(WindowHandle owner, const Text& text, const Text& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    MessageResult systemModalMessageBox(WindowHandle owner, const Text& text, const Text& caption,
                                        MessageButtons buttons, MessageIcon icon) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
};

// The filter list as the file dialogs take it: name, zero, pattern, zero, ..., and a final zero.
std::wstring fileDialogFilter(const std::vector<FileFilter>& filters);

}  // namespace v3::win32
