#pragma once
// The popup and the settings dialog as modes of the program: each is entered through a
// scope that stops what must not run while it lasts (the window-check timer, hotkeys) and
// puts all of it back, in one place, however the scope is left.
#include "core/features/AppState.h"

namespace v3 {

class AppViews;
class ClipboardCapture;
class FolderHotkeys;
class HotkeyDispatch;

// The popup is open: the stock-mode paste key and the window-check timer wait (the close
// pastes with those keys; the folder hotkeys stay in force and do nothing outside idle).
// Left: both come back, the user hears of hotkeys refused meanwhile, the state is as before.
class PopupScope {
public:
    PopupScope(AppStatus& status, FolderHotkeys& hotkeys, ClipboardCapture& capture, const AppViews& views);
    ~PopupScope();
    PopupScope(const PopupScope&) = delete;
    PopupScope& operator=(const PopupScope&) = delete;
    // The program ends with the popup open: nothing is registered again on the way out.
    void endWithProgram() { restore_ = false; }

private:
    StateScope state_;  // declared first: the state goes back last
    FolderHotkeys& hotkeys_;
    ClipboardCapture& capture_;
    const AppViews& views_;
    bool restore_ = true;
};

// The settings dialog runs: every hotkey is off (the folder hotkeys forgotten, since the key
// names of their options may read differently afterwards) and the window-check timer stops.
// Left: the hotkeys are registered again from the configuration then in force, refusals are
// told, the timer runs again if the program was idle in stock mode, the state is as before.
class SettingsScope {
public:
    SettingsScope(AppStatus& status, HotkeyDispatch& hotkeys, ClipboardCapture& capture, const AppViews& views);
    ~SettingsScope();
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;
    // The state the dialog was opened from.
    AppState previous() const { return state_.previous(); }

private:
    StateScope state_;
    HotkeyDispatch& hotkeys_;
    ClipboardCapture& capture_;
    const AppViews& views_;
};

}  // namespace v3
