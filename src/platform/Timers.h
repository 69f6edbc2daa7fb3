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

};

}  // namespace v3
