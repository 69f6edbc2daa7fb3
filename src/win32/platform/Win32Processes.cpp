#include "win32/platform/Win32Processes.h"

#include <windows.h>
#include <shellapi.h>

#include "win32/Handles.h"
#include "win32/WideText.h"

namespace v3::win32 {

bool Win32Processes::setCurrentDirectory(const Text& folder) {
    return !folder.empty() && ::SetCurrentDirectoryW(toWide(folder).c_str()) != FALSE;
}

bool Win32Processes::openDocument(const Text& target) {
    if (target.empty()) return false;
    const std::wstring file = toWide(target);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOASYNC;  // our thread goes on at once; finish the hand-over first
    // A document that does not open is not reported: no system error box takes the focus
    // from the window the rest of the text is pasted into.
    execute.fMask |= SEE_MASK_FLAG_NO_UI;
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&execute) != FALSE;
}

bool Win32Processes::startProcess(const Text& application, const Text& commandLine, std::uint32_t inputIdleTimeoutMs) {
    if (commandLine.empty()) return false;
    std::wstring line = toWide(commandLine);  // CreateProcessW may write into it
    const std::wstring program = toWide(application);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started))
        return false;
    const KernelHandle process(started.hProcess);
    const KernelHandle thread(started.hThread);
    // A console program or a hung one never becomes idle: wait no longer than allowed.
    ::WaitForInputIdle(process.get(), inputIdleTimeoutMs);
    return true;
}

}  // namespace v3::win32
