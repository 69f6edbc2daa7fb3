#pragma once
// Keyboard state and synthesised input: key events, virtual-key and scan-code mapping, layouts.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Input {
public:
    virtual ~Input() = default;
    // True while the key (a virtual-key code) is held down, as GetAsyncKeyState tells.
    virtual bool isKeyDown(int virtualKey) = 0;
};

}  // namespace v3
