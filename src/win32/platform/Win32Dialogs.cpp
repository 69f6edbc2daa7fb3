#include "win32/platform/Win32Dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>

#include "win32/HandleValues.h"
#include "win32/platform/SystemLibrary.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

UINT buttonStyle(MessageButtons buttons) noexcept {
    switch (buttons) {
    case MessageButtons::YesNo:
        return MB_YESNO;
    case MessageButtons::YesNoCancel:
        return MB_YESNOCANCEL;
    case MessageButtons::OkCancel:
        return MB_OKCANCEL;
    case MessageButtons::Ok:
        break;
    }
    return MB_OK;
}

UINT iconStyle(MessageIcon icon) noexcept {
    switch (icon) {
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::Question:
        return MB_ICONQUESTION;
    case MessageIcon::None:
        break;
    }
    return 0;
}

MessageResult toResult(int answer) noexcept {
    switch (answer) {
    case IDOK:
        return MessageResult::Ok;
    case IDYES:
        return MessageResult::Yes;
    case IDNO:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;  // cancelled, closed, or the box could not be shown
    }
}

// MessageBoxW returns 0 when it fails, which toResult turns into Cancel, so a caller needs no
// separate error path.
MessageResult showMessageBox(WindowHandle owner, const Text& text, const Text& caption, UINT style) {
    return toResult(::MessageBoxW(toHwnd(owner), toWide(text).c_str(), toWide(caption).c_str(), style));
}

bool isFolder(const std::wstring& path) {
    // An empty or missing path yields INVALID_FILE_ATTRIBUTES, whose bits are all set; without the
    // first test it would pass for a folder.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

enum class FileDialogKind { Open, Save };

using FileDialogFunction = BOOL WINAPI(OPENFILENAMEW*);

// Gives null when the library or the function is not available; showFileDialog then answers as if
// the user had cancelled.
FileDialogFunction* fileDialogFunction(FileDialogKind kind) {
    return commonDialogs().function<FileDialogFunction>(kind == FileDialogKind::Open ? "GetOpenFileNameW"
                                                                                     : "GetSaveFileNameW");
}

std::optional<FileDialogResult> showFileDialog(const FileDialogRequest& request, FileDialogKind kind) {
    FileDialogFunction* const show = fileDialogFunction(kind);
    if (!show) return std::nullopt;
    constexpr std::size_t kPathBuffer = 32768;  // the longest path the system takes
    const std::wstring filter = fileDialogFilter(request.filters);
    const std::wstring title = toWide(request.title);
    std::wstring extension = toWide(request.defaultExtension);
    // The dialog adds the dot itself, so ".txt" is passed as "txt".
    if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

    // A folder opens the dialog in it; anything else is the proposed file name.
    std::wstring initial = toWide(request.initialPath);
    std::wstring initialFolder;
    if (isFolder(initial)) initialFolder = std::move(initial);
    std::wstring path(kPathBuffer, L'\0');
    // Copies one character less than the buffer holds, so a terminating zero remains even after an
    // overlong name.
    initial.copy(path.data(), std::min(initial.size(), kPathBuffer - 1));

    // The structure only points at the strings above, so they must stay alive and unchanged until
    // the dialog has returned.
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = toHwnd(request.owner);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // Filters count from 1, and 0 would select the custom filter, so zero and negative requests
    // become the first entry.
    dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex > 0 ? request.filterIndex : 1);
    // This buffer works both ways: it holds the proposed name going in and the chosen path coming
    // out.
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // OFN_NOCHANGEDIR restores the process's current folder after the user has browsed elsewhere,
    // so relative paths keep their meaning.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (request.promptOverwrite) dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (request.fileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!request.showReadOnly) dialog.Flags |= OFN_HIDEREADONLY;

    // Cancelling and failing both return FALSE here, and the caller gets no result in either case.
    if (!show(&dialog)) return std::nullopt;
    FileDialogResult result;
    // Going through c_str() stops at the first zero; the string itself is still 32768 characters
    // long.
    result.path = fromWide(path.c_str());
    result.filterIndex = static_cast<int>(dialog.nFilterIndex);
    result.readOnly = (dialog.Flags & OFN_READONLY) != 0;
    return result;
}

}  // namespace

// One filter "Text" with "*.txt" becomes Text, zero, *.txt, zero, zero. An empty list stays empty,
// and showFileDialog then passes null instead.
std::wstring fileDialogFilter(const std::vector<FileFilter>& filters) {
    std::wstring list;
    for (const FileFilter& filter : filters) {
        list += toWide(filter.name);
        list += L'\0';
        list += toWide(filter.pattern);
        list += L'\0';
    }
    if (!list.empty()) list += L'\0';
    return list;
}

MessageResult Win32Dialogs::messageBox(WindowHandle owner, const Text& text, const Text& caption,
                                       MessageButtons buttons, MessageIcon icon) {
    return showMessageBox(owner, text, caption, buttonStyle(buttons) | iconStyle(icon));
}

MessageResult Win32Dialogs::systemModalMessageBox(WindowHandle owner, const Text& text, const Text& caption,
                                                  MessageButtons buttons, MessageIcon icon) {
    // The extra style keeps the box above other windows, even when another program is in front.
    return showMessageBox(owner, text, caption, buttonStyle(buttons) | iconStyle(icon) | MB_SYSTEMMODAL);
}

std::optional<FileDialogResult> Win32Dialogs::openFile(const FileDialogRequest& request) {
    return showFileDialog(request, FileDialogKind::Open);
}

std::optional<FileDialogResult> Win32Dialogs::saveFile(const FileDialogRequest& request) {
    return showFileDialog(request, FileDialogKind::Save);
}

}  // namespace v3::win32
