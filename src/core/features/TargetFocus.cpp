// Finding the paste target and its caret, and giving it the focus back: the target's
// thread information where it has it, joining its input only as the last resort.
#include "core/features/TargetFocus.h"

#include <utility>

#include "base/Log.h"
#include "core/features/Messages.h"
#include "core/keys/PasteKeys.h"

namespace v3 {

namespace {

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

enum class TargetState { Ready, NotYet, InMenu };

TargetState targetState(Windows& windows, const FocusInfo& target) {
    if (windows.foregroundWindow() != target.active) return TargetState::NotYet;
    const std::optional<GuiThreadInfo> info = windows.guiThreadInfo(windows.windowThread(target.active));
    if (!info) return TargetState::Ready;  // nothing more can be known
    if (info->inMenuMode) return TargetState::InMenu;
    // Without a control of its own the top-level window takes the keys itself.
    if (target.focus == 0 || target.focus == target.active) return TargetState::Ready;
    return info->focus == target.focus ? TargetState::Ready : TargetState::NotYet;
}

}  // namespace

void TargetFocus::captureFocusInfo() {
    Windows& windows = platform_.windows();
    focusInfo_.focus = 0;
    focusInfo_.active = windows.foregroundWindow();
    if (const ThreadId thread = windows.windowThread(focusInfo_.active)) {
        // The thread information tells the focus without joining the other thread's input.
        if (const auto info = windows.guiThreadInfo(thread); info && info->focus) {
            focusInfo_.focus = info->focus;
        } else {
            AttachedInput attachment(windows, windows.currentThread(), thread);
            if (attachment.attached()) focusInfo_.focus = windows.focusedWindow();
        }
    }
    if (!focusInfo_.focus) focusInfo_.focus = focusInfo_.active;
}

int TargetFocus::captureCaretPosition(Point& point, FocusInfo* info) const {
    Windows& windows = platform_.windows();
    const WindowHandle foreground = windows.foregroundWindow();
    if (info) *info = FocusInfo{foreground, 0};
    const ThreadId thread = foreground ? windows.windowThread(foreground) : 0;
    if (!thread) return 0;

    WindowHandle focus = 0;
    int height = 0;
    if (const auto threadInfo = windows.guiThreadInfo(thread)) {
        focus = threadInfo->focus;
        if (const auto caret = caretOfThreadInfo(windows, *threadInfo)) {
            point = *caret;
            height = threadInfo->caret.bottom - threadInfo->caret.top;
        } else if (const auto accessible = windows.accessibleCaret(focus ? focus : foreground)) {
            // Browsers and similar programs report their caret only through accessibility.
            point = {accessible->left, accessible->bottom};
            height = accessible->bottom - accessible->top;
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
    return height;
}

bool TargetFocus::forceForeground(WindowHandle window) {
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

void TargetFocus::setFocusInfo() {
    if (!focusInfo_.active) return;
    Windows& windows = platform_.windows();
    forceForeground(focusInfo_.active);
    windows.sendMessage(focusInfo_.active, msg::kNcActivate, 1, 0);
    if (!focusInfo_.focus) return;
    // Most programs focus their control again themselves once activated (Wine's notepad
    // within about 10 ms); joining their input to set it is the last resort, since under
    // Wine the attachment can leave no window in front.
    const ThreadId thread = windows.windowThread(focusInfo_.active);
    Clock& clock = platform_.clock();
    for (const std::uint32_t start = clock.tickMs();; clock.sleepMs(TARGET_FOCUS_POLL_MS)) {
        const auto info = windows.guiThreadInfo(thread);
        if (!info) break;
        if (info->focus == focusInfo_.focus) return;
        if (clock.tickMs() - start >= TARGET_FOCUS_WAIT_MS) break;
    }
    // Joining a thread that is not in front cannot give its control the focus.
    if (windows.foregroundWindow() != focusInfo_.active) return;
    AttachedInput attachment(windows, thread, windows.currentThread());
    if (windows.focusedWindow() != focusInfo_.focus) windows.setFocus(focusInfo_.focus);
}

bool TargetFocus::waitForTargetFocus() {
    if (focusInfo_.active == 0) return true;
    Windows& windows = platform_.windows();
    Clock& clock = platform_.clock();
    const std::uint32_t start = clock.tickMs();
    for (;;) {
        const TargetState state = targetState(windows, focusInfo_);
        if (state == TargetState::Ready) return true;
        // A target left in menu mode (a lone Alt of the hotkey reached it) would swallow
        // the paste keys: end its menu first.
        if (state == TargetState::InMenu) {
            V3_LOG(u"waitForTargetFocus cancels the menu mode of %016X", logHandle(focusInfo_.active));
            windows.sendMessage(focusInfo_.active, msg::kCancelMode, 0, 0);
        }
        if (clock.tickMs() - start >= TARGET_FOCUS_WAIT_MS) {
            V3_LOG(u"waitForTargetFocus timed out active:%016X focus:%016X", logHandle(focusInfo_.active),
                   logHandle(focusInfo_.focus));
            return false;
        }
        clock.sleepMs(TARGET_FOCUS_POLL_MS);
    }
}

bool TargetFocus::targetRefusesInput(WindowHandle window) const {
    if (window == 0) return false;
    Input& input = platform_.input();
    const std::optional<std::uint32_t> theirs = input.windowIntegrityLevel(window);
    const std::optional<std::uint32_t> ours = input.ownIntegrityLevel();
    // A level that cannot be read proves nothing: then we try to paste as usual.
    return theirs && ours && *theirs > *ours;
}

void TargetFocus::releaseModifiersTargetSawDown() {
    const std::uint32_t modifiers = std::exchange(targetHeldModifiers_, 0);
    if (!modifiers || platform_.windows().foregroundWindow() != focusInfo_.active) return;
    Input& input = platform_.input();
    for (int key : modifierKeys(modifiers)) {
        if (input.isKeyDown(key)) continue;  // still held: the target believes the truth
        // A key between Alt's press and its release keeps the target's menu bar closed.
        if (key == vk::kMenu) tapAltMask(input);
        input.sendKeyEvent(key, 0, KEY_FLAG_UP);
    }
}

}  // namespace v3
