#pragma once
// The one idiom for a failed Win32 call: V3_CHECK(call) makes the call and, when its
// result says it failed (FALSE, 0 or null), writes the call, its source file and line and
// GetLastError to the debug log. The call's own result comes back unchanged.
//
//     if (!V3_CHECK(::OpenClipboard(owner))) return false;
#include <windows.h>

namespace v3::win32 {

// Writes "<call> failed: error <code> <system text>" at file:line; never throws.
void logFailedCall(const char* file, int line, const char* call, DWORD error) noexcept;

template <typename Result>
Result checkedCall(Result result, const char* file, int line, const char* call) noexcept {
    if (!result) logFailedCall(file, line, call, ::GetLastError());
    return result;
}

}  // namespace v3::win32

#define V3_CHECK(call) ::v3::win32::checkedCall((call), __FILE__, __LINE__, #call)
