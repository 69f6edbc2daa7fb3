#pragma once
// The folder hotkeys as the features beside the hotkeys see them: held back while the
// program does something else, and forgotten when the tree they name goes. The popup
// session and the menu commands hold this, not the whole dispatch, so that the popup
// and the hotkeys do not depend on each other.
#include "core/features/AppState.h"
#include "platform/Types.h"

namespace v3 {

// As a Pausable: pause() unregisters the folder hotkeys and the stock-mode paste key;
// resume() registers whatever of them is not in force.
class FolderHotkeys : public Pausable {
public:
    // Unregisters the stock-mode paste key only; the folder hotkeys stay in force.
    virtual void pauseStockPasteKey() = 0;
    // True while the folder hotkeys are registered.
    virtual bool inForce() const = 0;
    // Unregisters and forgets the folder hotkeys; they are made again at the next resume().
    virtual void forget() = 0;
    // Tells the user of each hotkey refused since the last time, in a message owned by `owner`.
    virtual void tellRefused(WindowHandle owner) = 0;
};

}  // namespace v3
