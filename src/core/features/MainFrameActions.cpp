// What the hidden main frame does for the notification-area icon: its clicks, its
// hover and its menu.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

bool strictlyInside(const Rect& rect, Point point) {
    return point.x > rect.left && point.x < rect.right && point.y > rect.top && point.y < rect.bottom;
}

}  // namespace

void CVrilo3App::onNotifyIcon(unsigned mouseMessage) {
    if (!status_.idle()) return;
    Windows& windows = platform_.windows();
    if (mouseMessage == msg::kRButtonUp) {
        if (MainFrameView* frame = views_.mainFrame()) frame->showIconMenu(windows.cursorPosition());
        return;
    }
    if (mouseMessage == msg::kLButtonDown) {
        onNotifyIconClick();
        return;
    }
    // The pointer over the icon: remember the window the user works in, before a click
    // makes the taskbar the foreground window.
    const Point cursor = windows.cursorPosition();
    const WindowHandle tray = windows.findWindow(u"Shell_TrayWnd");
    const WindowHandle notifyArea = tray ? windows.findChildWindow(tray, u"TrayNotifyWnd") : 0;
    if (!notifyArea) return;
    const auto area = windows.windowRect(notifyArea);
    if (!area || !strictlyInside(*area, cursor)) return;
    hoverForeground_ = windows.foregroundWindow();
    if (hoverForeground_ != target_.focusInfo().active) target_.captureFocusInfo();
}

void CVrilo3App::onNotifyIconClick() {
    if (init_.notifyIconClickedBehavior != IconClick::OpensPopup) {
        capture_.toggleStockMode();
        return;
    }
    if (!status_.idle()) return;
    popup_.openPopup(PopupAnchor::AtPointer, init_.treeviewKeepSelection, nullptr);
}

void CVrilo3App::onIconMenuCommand(int commandId) {
    // The popup's context menu sends "Settings..." here too, while the popup is open;
    // the command keeps its own guard.
    if (commandId == ID_SETTINGS) {
        settingsCommand_.OnOption();
        return;
    }
    // The icon menu acts only while idle, like the icon itself.
    if (!status_.idle()) return;
    switch (commandId) {
    case ID_SWITCH_STOCK_MODE:
        capture_.toggleStockMode();
        break;
    default:
        menu_.runMenuCommand(commandId);
        break;
    }
}

}  // namespace v3
