#include "win32/platform/Win32Timers.h"

#include "win32/Check.h"
#include "win32/HandleValues.h"

namespace v3::win32 {

bool Win32Timers::setTimer(WindowHandle window, unsigned id, std::uint32_t intervalMs) {
    // A null window would make the system pick the id; our timers always belong to a window.
    if (!window) return false;
    return V3_CHECK(::SetTimer(toHwnd(window), id, intervalMs, nullptr)) != 0;
}

void Win32Timers::killTimer(WindowHandle window, unsigned id) {
    if (window) ::KillTimer(toHwnd(window), id);
}

}  // namespace v3::win32
