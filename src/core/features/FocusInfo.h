#pragma once
#include "platform/Types.h"

namespace v3 {

// The paste target: the foreground window and the control that had its focus.
struct FocusInfo {
    WindowHandle active = 0;
    WindowHandle focus = 0;
};

}  // namespace v3
