#pragma once
// Message boxes and the system file dialogs.
#include <optional>
#include <vector>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

struct FileFilter {
    Text name;     // "Vrilo3 Data Files (*.v3d)"
    Text pattern;  // "*.v3d"
};

struct FileDialogRequest {
    WindowHandle owner = 0;
    Text title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;  // 1-based, as the system dialog counts
    Text defaultExtension;
    Text initialPath;
    bool promptOverwrite = false;
    bool fileMustExist = false;
    bool showReadOnly = false;
};

struct FileDialogResult {
    Text path;
    int filterIndex = 1;
    bool readOnly = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageResult messageBox(WindowHandle owner, const Text& text, const Text& caption, MessageButtons buttons,
                                     MessageIcon icon) = 0;
    // A box that stays above every window of the desktop (MB_SYSTEMMODAL), for warnings
    // that arrive while another program is in front, such as a macro's.
    virtual MessageResult systemModalMessageBox(WindowHandle owner, const Text& text, const Text& caption,
                                                MessageButtons buttons, MessageIcon icon) {
        return messageBox(owner, text, caption, buttons, icon);
    }
    virtual std::optional<FileDialogResult> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) = 0;
};

}  // namespace v3
