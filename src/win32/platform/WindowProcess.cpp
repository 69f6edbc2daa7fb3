/*
 * Looks up the process id behind a window and opens that process, returning an empty handle on
 * failure.
 */
#include "win32/platform/WindowProcess.h"

namespace v3::win32 {

KernelHandle openWindowProcess(HWND window) noexcept {
    DWORD processId = 0;
    if (!window || !::GetWindowThreadProcessId(window, &processId) || !processId) return KernelHandle();
    return KernelHandle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
}

}  // namespace v3::win32
