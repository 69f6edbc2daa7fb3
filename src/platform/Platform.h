#pragma once
// The one door to Windows. The Win32 implementation is the only code that calls the
// system; tests drive the core through a fake that records every call.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Libraries.h"
#include "platform/System.h"

namespace v3 {

class Platform {
public:
    virtual ~Platform() = default;
    virtual Clock& clock() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Libraries& libraries() = 0;
    virtual System& system() = 0;
};

}  // namespace v3
