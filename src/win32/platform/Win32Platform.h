#pragma once
// The platform interface on the real system: one owner of every area's Win32
// implementation. Build it on the user-interface thread, which then owns its hotkeys,
// hook and COM apartment.
#include "platform/Platform.h"
#include "win32/Guards.h"
#include "win32/platform/Win32Clipboard.h"
#include "win32/platform/Win32Clock.h"
#include "win32/platform/Win32Dialogs.h"
#include "win32/platform/Win32FileWatching.h"
#include "win32/platform/Win32Hotkeys.h"
#include "win32/platform/Win32Input.h"
#include "win32/platform/Win32Libraries.h"
#include "win32/platform/Win32Processes.h"
#include "win32/platform/Win32Sound.h"
#include "win32/platform/Win32System.h"
#include "win32/platform/Win32Timers.h"
#include "win32/platform/Win32Windows.h"

namespace v3::win32 {

class Win32Platform : public v3::Platform {
public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Clipboard& clipboard() override { return clipboard_; }
    Clock& clock() override { return clock_; }
    Dialogs& dialogs() override { return dialogs_; }
    FileWatching& fileWatching() override { return fileWatching_; }
    Hotkeys& hotkeys() override { return hotkeys_; }
    Input& input() override { return input_; }
    Libraries& libraries() override { return libraries_; }
    Processes& processes() override { return processes_; }
    Sound& sound() override { return sound_; }
    System& system() override { return system_; }
    Timers& timers() override { return timers_; }
    Windows& windows() override { return windows_; }

private:
    ComApartment com_;  // first in, last out: the areas may use COM while they live
    Win32Clipboard clipboard_;
    Win32Clock clock_;
    Win32Dialogs dialogs_;
    Win32FileWatching fileWatching_;
    Win32Hotkeys hotkeys_;
    Win32Input input_;
    Win32Libraries libraries_;
    Win32Processes processes_;
    Win32Sound sound_;
    Win32System system_;
    Win32Timers timers_;
    Win32Windows windows_;
};

}  // namespace v3::win32
