#pragma once
// The low-level keyboard hook that reports lone taps of Shift, Ctrl and Alt as WM_KEY_HOOK
// thread messages. It runs on a thread of its own: a low-level hook is called on the thread
// that set it, and while the user-interface thread sleeps in a paste or reads a file every
// key press of the desktop would wait for it (and the system drops hooks that answer late).
#include <windows.h>

#include "win32/Handles.h"
#include "win32/MessageThread.h"

namespace v3::win32 {

class TapHook {
public:
    TapHook() = default;
    ~TapHook();  // removes the hook and ends its thread
    TapHook(const TapHook&) = delete;
    TapHook& operator=(const TapHook&) = delete;

    // Installs the hook, posting `reportMessage` to `reportThread` for each tap; false when the
    // hook or its thread could not be had, or another TapHook of the process is installed.
    bool install(DWORD reportThread, UINT reportMessage);
    void remove();
    bool installed() const { return thread_.running(); }
    // While on, a lone Alt tap reaches the focused program with an unassigned key tapped
    // before its release, so that it opens no menu bar.
    static void setMaskAltTaps(bool on) noexcept;

private:
    HookOwner hook_;        // the hook thread's: set and removed there
    MessageThread thread_;  // last: stops before the members it uses go
};

}  // namespace v3::win32
