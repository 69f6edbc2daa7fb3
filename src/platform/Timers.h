#pragma once
// Timers of the program's own windows.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Timers {
public:
    virtual ~Timers() = default;

    // SetTimer on one of the program's windows: WM_TIMER with `id` every `intervalMs`.
    // Setting a running timer again restarts it with the new interval.
    virtual bool setTimer(WindowHandle window, unsigned id, std::uint32_t intervalMs) = 0;
    // KillTimer; killing a timer that does not run is harmless.
    virtual void killTimer(WindowHandle window, unsigned id) = 0;
};

}  // namespace v3
