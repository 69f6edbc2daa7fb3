#include "core/features/SettingsCommand.h"

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/features/Vrilo3App.h"
#include "core/settings/LogonStart.h"

namespace v3 {

void SettingsCommand::OnOption() {
    AppStatus& status = app_.status();
    const AppState remembered = status.state();
    if (!view_ || (remembered != AppState::Idle && remembered != AppState::Popup)) return;
    status.enter(AppState::Settings);
    app_.capture().stopWindowCheckTimer();
    // Made again after the dialog: the key names of their options may read differently.
    app_.hotkeys().forgetFolderHotkeys();
    app_.hotkeys().unregisterHotkeys();
    V3_LOG(u"OnOption");

    PopupView* popup = app_.views().popup();
    const bool popupOpen = remembered == AppState::Popup && popup && popup->isVisible();
    std::optional<Rect> popupRect;
    if (popupOpen) popupRect = app_.platform().windows().windowRect(popup->handle());

    CInit& init = app_.settings();
    const CInit before = init;
    SettingsExtras extras;
    extras.startWithWindows = logonStartRegistered(app_.platform().system());
    if (view_->run(init, extras)) {
        V3_LOG(u"writeAllInitData");
        init.writeAllInitData();
        init.writeStateData();
        if (!applyLogonStart(app_.platform().system(), extras.startWithWindows)) {
            showAppMessage(app_.platform(), app_.views().frame(),
                           app_.platform().system().loadString(IDS_LOGON_START_FAILED), MessageIcon::Warning);
        }
        if (init.treeviewStyleIconFile != before.treeviewStyleIconFile) app_.popup().rebuildTreeView();
        // The popup again where it was, as large as it was, with the new style. It is shown
        // again without being hidden first: under Wine a window hidden and shown at once can
        // stay off the screen while it counts as shown.
        popup = app_.views().popup();
        if (popupOpen && popupRect && popup) {
            const Point position{popupRect->left, popupRect->top};
            const Size size{popupRect->right - popupRect->left, popupRect->bottom - popupRect->top};
            popup->showWindowPos(position, size, true, nullptr);
        }
    } else {
        init = before;
    }
    app_.hotkeys().registerHotkeys();
    app_.hotkeys().registerAdditionalHotkeys();
    app_.hotkeys().tellRefusedHotkeys(app_.views().frame());  // a folder's that a new main hotkey took
    if (remembered == AppState::Idle && app_.capture().stockMode() && init.windowCheckInterval > 0)
        app_.capture().startWindowCheckTimer();
    // The next target's keys are looked up again with the new configuration.
    app_.paste().forgetKeyEventWindow();
    status.enter(remembered);
}

}  // namespace v3
