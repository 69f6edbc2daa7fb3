#pragma once
// The process behind a window, opened with the least rights that still answer questions
// about it (its image path, its token). Processes of higher rights refuse even that.
#include <windows.h>

#include "win32/Handles.h"

namespace v3::win32 {

// OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION) for the window's process; empty when the
// window is dead or the process refuses.
KernelHandle openWindowProcess(HWND window) noexcept;

}  // namespace v3::win32
