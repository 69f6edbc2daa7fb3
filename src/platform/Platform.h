#pragma once
// The one door to Windows. The Win32 implementation is the only code that calls the
// system; tests drive the core through a fake that records every call.
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileWatching.h"
#include "platform/Hotkeys.h"
#include "platform/Input.h"
#include "platform/Libraries.h"
#include "platform/Processes.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "platform/Timers.h"
#include "platform/Windows.h"

namespace v3 {

class Platform {
public:
    virtual ~Platform() = default;
    virtual Clipboard& clipboard() = 0;
    virtual Clock& clock() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual FileWatching& fileWatching() = 0;
    virtual Hotkeys& hotkeys() = 0;
    virtual Input& input() = 0;
    virtual Libraries& libraries() = 0;
    virtual Processes& processes() = 0;
    virtual Sound& sound() = 0;
    virtual System& system() = 0;
    virtual Timers& timers() = 0;
    virtual Windows& windows() = 0;
};

}  // namespace v3
