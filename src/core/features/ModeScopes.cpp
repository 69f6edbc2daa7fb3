#include "core/features/ModeScopes.h"

#include "core/features/ClipboardCapture.h"
#include "core/features/FolderHotkeys.h"
#include "core/features/HotkeyDispatch.h"
#include "core/features/Views.h"

namespace v3 {

PopupScope::PopupScope(AppStatus& status, FolderHotkeys& hotkeys, ClipboardCapture& capture, const AppViews& views)
    : state_(status, AppState::Popup), hotkeys_(hotkeys), capture_(capture), views_(views) {
    hotkeys_.pauseStockPasteKey();
    if (capture_.stockMode()) capture_.stopWindowCheckTimer();
}

PopupScope::~PopupScope() {
    if (!restore_) return;
    if (capture_.stockMode()) capture_.startWindowCheckTimer();
    hotkeys_.resume();                     // only what the paste held back or the tree changed
    capture_.followCopyNeeds();            // the popup's edits may have added or removed a history folder
    hotkeys_.tellRefused(views_.frame());  // an option the user has just set
}

SettingsScope::SettingsScope(AppStatus& status, HotkeyDispatch& hotkeys, ClipboardCapture& capture,
                             const AppViews& views)
    : state_(status, AppState::Settings), hotkeys_(hotkeys), capture_(capture), views_(views) {
    capture_.stopWindowCheckTimer();
    hotkeys_.forgetFolderHotkeys();
    hotkeys_.unregisterHotkeys();
}

SettingsScope::~SettingsScope() {
    hotkeys_.registerHotkeys();
    hotkeys_.registerAdditionalHotkeys();
    hotkeys_.tellRefusedHotkeys(views_.frame());  // a folder's that a new main hotkey took
    if (state_.previous() == AppState::Idle) capture_.resume();
}

}  // namespace v3
