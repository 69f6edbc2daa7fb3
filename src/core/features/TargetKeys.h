#pragma once
// The keys that paste in the target window, as stock mode needs them: the configuration in
// force, and choosing it again for the window the user went to. The paste engine keeps them.
#include "core/config/KeyEvent.h"
#include "platform/Types.h"

namespace v3 {

class TargetKeys {
public:
    virtual ~TargetKeys() = default;
    // The key configuration in force; the default one until a target is met.
    virtual const KeyEventEntry& currentKeyEvent() const = 0;
    // Chooses the configuration for `window`; false for a null window, the window chosen for
    // last time, or a window without caption.
    virtual bool followWindow(WindowHandle window) = 0;
};

}  // namespace v3
