#pragma once
// The clipboard: open with an owner, CF_UNICODETEXT read and write, the change listener.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Clipboard {
public:
    virtual ~Clipboard() = default;

};

}  // namespace v3
