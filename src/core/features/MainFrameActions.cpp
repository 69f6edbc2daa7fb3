// What the hidden main frame does for the notification-area icon and the clipboard
// listener: the icon's clicks and hover, and every clipboard change.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/IconTip.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_RBUTTONUP = 0x0205;

bool strictlyInside(const Rect& rect, Point point) {
    return point.x > rect.left && point.x < rect.right && point.y > rect.top && point.y < rect.bottom;
}

}  // namespace

void CVrilo3App::onNotifyIcon(unsigned mouseMessage) {
    if (state != STATE_IDLE) return;
    Windows& windows = platform_.windows();
    if (mouseMessage == WM_RBUTTONUP) {
        if (mainFrame) mainFrame->showIconMenu(windows.cursorPosition());
        return;
    }
    if (mouseMessage == WM_LBUTTONDOWN) {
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
    hoverForeground = windows.foregroundWindow();
    if (hoverForeground != focusInfo.active) captureFocusInfo();
}

void CVrilo3App::onNotifyIconClick() {
    if (init.notifyIconClickedBehavior != 0) {
        toggleStockMode();
        return;
    }
    if (state != STATE_IDLE) return;
    const Point cursor = platform_.windows().cursorPosition();
    const Size size = popupPixelSize(cursor);
    Point point{cursor.x - size.width, cursor.y - size.height};
    reviseWindowPos(point);
    popupTreeWindow(init.treeviewKeepSelection, nullptr, point.x, point.y);
}

bool CVrilo3App::isStealthed(WindowHandle window) {
    if (init.stealthPrograms.empty()) return false;
    const auto path = platform_.windows().processImagePath(window);
    return path && matchesStealthList(init.stealthPrograms, *path);
}

void CVrilo3App::onClipboardUpdate() {
    // Our own paste or put-back, however late its notice comes; or a change taken already
    // (a late notice finds the clipboard at a later change, whose own notice then follows).
    const auto seenBefore = [this](std::uint32_t sequence) {
        return clipBoard.isOwnChange(sequence) || !captureQueue.isNew(sequence);
    };
    const auto take = [this](std::uint32_t sequence, bool stealthed, const Text& text, WindowHandle foreground) {
        captureQueue.noteSeen(sequence);
        if (!stealthed) takeCopy(sequence, text, foreground);
        if (init.notifyIconShowClipboard && mainFrame)
            mainFrame->setTip(stealthed ? Text(TIP_STEALTHED) : clipboardTipText(text));
    };

    if (clipBoard.readsChanges()) {  // read by the reader thread as they came
        for (const ClipboardChange& change : platform_.clipboard().takeChanges()) {
            if (seenBefore(change.sequence)) continue;
            const bool stealthed = isStealthed(change.foreground) || CClipBoard::marksArePrivate(change.marks);
            Text text = change.text.value_or(Text());
            // Marks that allow recording: the reader left the text to us.
            if (!stealthed && !change.text) clipBoard.getClipboardText(text);
            take(change.sequence, stealthed, stealthed ? Text() : text, change.foreground);
        }
        return;
    }

    const std::uint32_t noticed = platform_.clipboard().sequenceNumber();
    if (seenBefore(noticed)) return;
    const WindowHandle foreground = platform_.windows().foregroundWindow();
    const bool stealthed = isStealthed(foreground) || clipBoard.isContentPrivate();
    Text text;
    std::uint32_t sequence = noticed;
    if (!stealthed) {
        if (init.clipboardOpenDelay > 0) platform_.clock().sleepMs(static_cast<std::uint32_t>(init.clipboardOpenDelay));
        clipBoard.getClipboardText(text, sequence);
        if (sequence == 0) sequence = noticed;
        else if (seenBefore(sequence)) return;
    }
    take(sequence, stealthed, text, foreground);
}

void CVrilo3App::onIconMenuCommand(int commandId) {
    // The popup's context menu sends "Settings..." here too, while the popup is open;
    // the command keeps its own guard.
    if (commandId == ID_SETTINGS) {
        settingsCommand.OnOption();
        return;
    }
    // The icon menu acts only while idle, like the icon itself.
    if (state != STATE_IDLE) return;
    switch (commandId) {
    case ID_SWITCH_STOCK_MODE:
        toggleStockMode();
        break;
    default:
        runMenuCommand(commandId);
        break;
    }
}

}  // namespace v3
