#pragma once
// Sound files played for stock mode.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Sound {
public:
    virtual ~Sound() = default;

};

}  // namespace v3
