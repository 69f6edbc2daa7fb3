#include "core/features/SettingsCommand.h"

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/Vrilo3App.h"
#include "core/settings/LogonStart.h"

namespace v3 {

void SettingsCommand::OnOption() {
    const int remembered = app_.state;
    if (!view_ || (remembered != STATE_IDLE && remembered != STATE_POPUP)) return;
    app_.state = STATE_SETTINGS;
    app_.stopWindowCheckTimer();
    app_.stopAppendHotKey();
    app_.unregisterHotkeys();
    V3_LOG(u"OnOption");

    PopupView* popup = app_.treeDialog;
    const bool popupOpen = remembered == STATE_POPUP && popup && popup->isVisible();
    std::optional<Rect> popupRect;
    if (popupOpen) popupRect = app_.platform().windows().windowRect(popup->handle());

    const CInit before = app_.init;
    SettingsExtras extras;
    extras.startWithWindows = logonStartRegistered(app_.platform().system());
    if (view_->run(app_.init, extras)) {
        V3_LOG(u"writeAllInitData");
        app_.init.writeAllInitData();
        app_.init.writeStateData();
        if (!applyLogonStart(app_.platform().system(), extras.startWithWindows)) {
            System& system = app_.platform().system();
            app_.platform().dialogs().messageBox(app_.ownerWindow, system.loadString(IDS_LOGON_START_FAILED),
                                                 system.loadString(IDS_APP_TITLE), MessageButtons::Ok,
                                                 MessageIcon::Warning);
        }
        if (app_.init.treeviewStyleIconFile != before.treeviewStyleIconFile) app_.rebuildTreeView();
        // The popup again where it was, as large as it was, with the new style. It is shown
        // again without being hidden first: under Wine a window hidden and shown at once can
        // stay off the screen while it counts as shown.
        popup = app_.treeDialog;
        if (popupOpen && popupRect && popup) {
            const Point position{popupRect->left, popupRect->top};
            const Size size{popupRect->right - popupRect->left, popupRect->bottom - popupRect->top};
            popup->showWindowPos(position, size, true, nullptr);
        }
    } else {
        app_.init = before;
    }
    app_.registerHotkeys();
    app_.registerAdditionalHotkeys();
    if (remembered == STATE_IDLE && app_.stockMode && app_.init.windowCheckInterval > 0) app_.startWindowCheckTimer();
    app_.lastKeyEventWindow = 0;
    app_.state = remembered;
}

}  // namespace v3
