#include "core/features/SettingsCommand.h"

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/config/Init.h"
#include "core/features/ModeScopes.h"
#include "core/features/Views.h"
#include "core/settings/LogonStart.h"

namespace v3 {

void SettingsCommand::OnOption() {
    const AppState from = status_.state();
    if (!view_ || (from != AppState::Idle && from != AppState::Popup)) return;
    runDialog(from);
    // The next target's keys are looked up again with the new configuration.
    if (forgetTargetKeys_) forgetTargetKeys_();
}

void SettingsCommand::runDialog(AppState from) {
    SettingsScope mode(status_, hotkeys_, capture_, views_);
    V3_LOG(u"OnOption");

    PopupView* popup = views_.popup();
    const bool popupOpen = from == AppState::Popup && popup && popup->isVisible();
    std::optional<Rect> popupRect;
    if (popupOpen) popupRect = platform_.windows().windowRect(popup->handle());

    const CInit before = init_;
    SettingsExtras extras;
    extras.startWithWindows = logonStartRegistered(platform_.system());
    if (view_->run(init_, extras)) {
        V3_LOG(u"writeAllInitData");
        init_.writeAllInitData();
        init_.writeStateData();
        if (!applyLogonStart(platform_.system(), extras.startWithWindows)) {
            showAppMessage(platform_, views_.frame(), platform_.system().loadString(IDS_LOGON_START_FAILED),
                           MessageIcon::Warning);
        }
        if (init_.treeviewStyleIconFile != before.treeviewStyleIconFile) treeView_.rebuildTreeView();
        // The popup again where it was, as large as it was, with the new style. It is shown
        // again without being hidden first: under Wine a window hidden and shown at once can
        // stay off the screen while it counts as shown.
        popup = views_.popup();
        if (popupOpen && popupRect && popup) {
            const Point position{popupRect->left, popupRect->top};
            const Size size{popupRect->right - popupRect->left, popupRect->bottom - popupRect->top};
            popup->showWindowPos(position, size, true, nullptr);
        }
    } else {
        init_ = before;
    }
}

}  // namespace v3
