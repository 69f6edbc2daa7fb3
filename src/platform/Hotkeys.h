#pragma once
// System-wide hotkeys of the user-interface thread and the low-level keyboard hook.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Hotkeys {
public:
    virtual ~Hotkeys() = default;

};

}  // namespace v3
