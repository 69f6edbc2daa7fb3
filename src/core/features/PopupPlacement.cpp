// Where the popup opens and whom it pastes into: the target window and its caret are
// captured, the position is chosen and kept on the nearest monitor, and the program
// takes the foreground so that the popup may take the keyboard focus.
#include "base/Log.h"
#include "core/features/PasteKeys.h"
#include "core/features/PopupGeometry.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

constexpr unsigned WM_NCACTIVATE = 0x0086;
constexpr int BASE_DPI = 96;

// Attaches the input of two threads for the lifetime of the scope; a pair that cannot be
// attached (the same thread, a dead one) is simply left alone.
class AttachedInput {
public:
    AttachedInput(Windows& windows, ThreadId from, ThreadId to)
        : windows_(windows), from_(from), to_(to), attached_(windows.attachThreadInput(from, to, true)) {}
    ~AttachedInput() {
        if (attached_) windows_.attachThreadInput(from_, to_, false);
    }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;
    bool attached() const { return attached_; }

private:
    Windows& windows_;
    ThreadId from_;
    ThreadId to_;
    bool attached_;
};

// The caret's lower left corner from GetGUIThreadInfo; nothing when the thread shows no caret.
std::optional<Point> caretOfThreadInfo(Windows& windows, const GuiThreadInfo& info) {
    if (!info.caretWindow) return std::nullopt;
    Point point = windows.clientToScreen(info.caretWindow, {info.caret.left, info.caret.top});
    point.y += info.caret.bottom - info.caret.top;
    return point;
}

}  // namespace

void CVrilo3App::captureFocusInfo() {
    Windows& windows = platform_.windows();
    focusInfo.focus = 0;
    focusInfo.active = windows.foregroundWindow();
    if (const ThreadId thread = windows.windowThread(focusInfo.active)) {
        // The thread information tells the focus without joining the other thread's input.
        if (const auto info = windows.guiThreadInfo(thread); info && info->focus) {
            focusInfo.focus = info->focus;
        } else {
            AttachedInput attachment(windows, windows.currentThread(), thread);
            if (attachment.attached()) focusInfo.focus = windows.focusedWindow();
        }
    }
    if (!focusInfo.focus) focusInfo.focus = focusInfo.active;
}

void CVrilo3App::captureCaretPosition(Point& point, FocusInfo* info) {
    Windows& windows = platform_.windows();
    const WindowHandle foreground = windows.foregroundWindow();
    if (info) *info = FocusInfo{foreground, 0};
    const ThreadId thread = foreground ? windows.windowThread(foreground) : 0;
    if (!thread) return;

    WindowHandle focus = 0;
    if (const auto threadInfo = windows.guiThreadInfo(thread)) {
        focus = threadInfo->focus;
        if (const auto caret = caretOfThreadInfo(windows, *threadInfo)) {
            point = *caret;
        } else if (const auto accessible = windows.accessibleCaret(focus ? focus : foreground)) {
            // Browsers and similar programs report their caret only through accessibility.
            point = {accessible->left, accessible->bottom};
        } else if (focus) {
            point = windows.clientToScreen(focus, {threadInfo->caret.left, threadInfo->caret.top});
        }
    } else {
        AttachedInput attachment(windows, windows.currentThread(), thread);
        if (attachment.attached()) {
            const auto caret = windows.caretPosition();
            focus = windows.focusedWindow();
            if (caret && focus) point = windows.clientToScreen(focus, *caret);
        }
    }
    if (info) info->focus = focus ? focus : foreground;
}

bool CVrilo3App::forceForeground(WindowHandle window) {
    Windows& windows = platform_.windows();
    if (!window) return false;
    // With no window in front (just after ours hid, Wine has none for a moment) the plain
    // call still works; giving up here would leave the target without the keyboard.
    const WindowHandle foreground = windows.foregroundWindow();
    const std::uint32_t lockTimeout = windows.foregroundLockTimeout();
    windows.setForegroundLockTimeout(0);
    windows.setForegroundWindow(window);
    // Joining the foreground thread's input is the last resort: under some systems the
    // attachment itself leaves no foreground window behind, so it is used only when the
    // plain call was refused.
    if (foreground && windows.foregroundWindow() != window) {
        AttachedInput attachment(windows, windows.windowThread(window), windows.windowThread(foreground));
        windows.setForegroundWindow(window);
    }
    windows.setForegroundLockTimeout(lockTimeout);
    return true;
}

void CVrilo3App::setFocusInfo() {
    if (!focusInfo.active) return;
    Windows& windows = platform_.windows();
    forceForeground(focusInfo.active);
    windows.sendMessage(focusInfo.active, WM_NCACTIVATE, 1, 0);
    if (!focusInfo.focus) return;
    // Most programs focus their control again themselves once activated (Wine's notepad
    // within about 10 ms); joining their input to set it is the last resort, since under
    // Wine the attachment can leave no window in front.
    const ThreadId thread = windows.windowThread(focusInfo.active);
    Clock& clock = platform_.clock();
    for (const std::uint32_t start = clock.tickMs();; clock.sleepMs(TARGET_FOCUS_POLL_MS)) {
        const auto info = windows.guiThreadInfo(thread);
        if (!info) break;
        if (info->focus == focusInfo.focus) return;
        if (clock.tickMs() - start >= TARGET_FOCUS_WAIT_MS) break;
    }
    // Joining a thread that is not in front cannot give its control the focus.
    if (windows.foregroundWindow() != focusInfo.active) return;
    AttachedInput attachment(windows, thread, windows.currentThread());
    if (windows.focusedWindow() != focusInfo.focus) windows.setFocus(focusInfo.focus);
}

Size CVrilo3App::popupPixelSize(Point point) {
    const int dpi = platform_.windows().monitorDpi(point);
    const auto scaled = [dpi](std::int32_t value) {
        return static_cast<int>((static_cast<std::int64_t>(value) * dpi + BASE_DPI / 2) / BASE_DPI);
    };
    return {scaled(init.treeviewWidth), scaled(init.treeviewHeight)};
}

void CVrilo3App::getPopupPos(Point& point, int kind) {
    Windows& windows = platform_.windows();
    captureCaretPosition(point, &focusInfo);
    const Point cursor = kind == POPUP_AT_CURSOR ? windows.cursorPosition() : Point{};
    const Rect desktop = kind > POPUP_AT_CURSOR ? windows.desktopRect().value_or(Rect{}) : Rect{};
    point = popupPosition(kind, point, {init.treeviewPopupOffsetX, init.treeviewPopupOffsetY}, cursor, desktop,
                          popupPixelSize(point));
}

void CVrilo3App::reviseWindowPos(Point& point) {
    Windows& windows = platform_.windows();
    Rect bounds;
    if (windows.monitorCount() <= 1) {
        const ScreenMetrics metrics = windows.screenMetrics();
        V3_LOG(u"reviseWindowPos %d %d %d %d", metrics.screenWidth, metrics.fullScreenClientHeight,
               metrics.virtualWidth, metrics.virtualHeight);
        const auto desktop = windows.desktopRect();
        if (!desktop) return;
        bounds = *desktop;
    } else {
        const std::vector<Rect> monitors = windows.monitorRects();
        const auto nearest = nearestMonitor(monitors, point);
        if (!nearest) return;
        bounds = monitors[*nearest];
    }
    point = clampToBounds(point, popupPixelSize(point), bounds);
}

void CVrilo3App::popupTreeWindow(bool keepSelection, TreeItem startItem, int x, int y) {
    if (state != STATE_IDLE || !treeDialog) return;
    const WindowHandle frame = mainFrame ? mainFrame->handle() : ownerWindow;
    // Never over the program itself. Checked before anything changes, so the folder
    // hotkeys stay in force when the popup does not open.
    if (focusInfo.active && focusInfo.active == frame) return;
    state = STATE_POPUP;
    stopAppendHotKey();
    if (stockMode) stopWindowCheckTimer();
    V3_LOG(u"popupTreeWindow x=%d y=%d keep=%s", x, y, keepSelection ? u"true" : u"false");
    forceForeground(frame);
    treeDialog->showWindowPos({x, y}, popupPixelSize({x, y}), keepSelection, startItem);
}

}  // namespace v3
