#pragma once
// Keeps a hotkey field's key when the keys that reach it were meant for the dialog. The Ctrl
// of Ctrl+Tab (next page) goes down in the field that has the focus and comes up in the field
// that has it on the next page, and a hotkey control takes a bare modifier as "None": walking
// the pages with the keyboard would otherwise wipe the keys of the fields it passes.
#include <windows.h>

namespace v3::ui {

class HotkeyFieldGuard {
public:
    // A dialog loop's look at a message before it is dispatched; true when it is eaten.
    bool preTranslate(const MSG& message);

private:
    HWND field_ = nullptr;     // the hotkey control in which the modifiers now held went down
    LRESULT keyBefore_ = 0;    // its key before they did
    bool keyTaken_ = false;    // a key other than a modifier reached it since
    bool pageSwitch_ = false;  // the dialog took its key; its modifiers are not for the fields
};

}  // namespace v3::ui
