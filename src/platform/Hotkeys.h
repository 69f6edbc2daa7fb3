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

    // RegisterHotKey for the thread (no window), so WM_HOTKEY arrives as a thread
    // message with `id` in wParam. `modifiers` are the RegisterHotKey bits (1 Alt,
    // 2 Ctrl, 4 Shift). False when the combination is taken or invalid.
    virtual bool registerHotkey(int id, unsigned modifiers, unsigned keyCode) = 0;
    virtual bool unregisterHotkey(int id) = 0;
    // Whether this program holds the combination now (the modifier bits as above; others,
    // such as "no repeat", are ignored).
    virtual bool holds(unsigned modifiers, unsigned keyCode) const = 0;

    // The low-level keyboard hook that posts `reportMessage` (wParam: the virtual key) to the
    // user-interface thread for each lone tap of Shift, Ctrl or Alt. Installing twice or
    // removing a hook that is not installed does nothing. False when the hook could not be
    // installed.
    virtual bool installTapHook(unsigned reportMessage) = 0;
    virtual void removeTapHook() = 0;
    virtual bool tapHookInstalled() const = 0;
    // While on, the hook hides each lone tap of Alt from the program that has the focus (an
    // unassigned key is tapped before the Alt goes up there), so that a double tap of Alt
    // leaves no menu bar active behind it. Off until asked for.
    virtual void setMaskAltTaps(bool on) { (void)on; }
};

}  // namespace v3
