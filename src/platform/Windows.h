#pragma once
// Other programs' windows: foreground, focus, caret, captions, monitors, messages.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Windows {
public:
    virtual ~Windows() = default;

};

}  // namespace v3
