#pragma once
// Programs started and documents opened by macros.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Processes {
public:
    virtual ~Processes() = default;

};

}  // namespace v3
