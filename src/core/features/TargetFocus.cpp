// Whether the paste target is ready for our keystrokes and allowed to receive them.
#include "base/Log.h"
#include "core/features/Messages.h"
#include "core/features/PasteKeys.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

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

bool CVrilo3App::waitForTargetFocus() {
    if (focusInfo.active == 0) return true;
    Windows& windows = platform_.windows();
    Clock& clock = platform_.clock();
    const std::uint32_t start = clock.tickMs();
    for (;;) {
        const TargetState state = targetState(windows, focusInfo);
        if (state == TargetState::Ready) return true;
        // A target left in menu mode (a lone Alt of the hotkey reached it) would swallow
        // the paste keys: end its menu first.
        if (state == TargetState::InMenu) {
            V3_LOG(u"waitForTargetFocus cancels the menu mode of %016X", logHandle(focusInfo.active));
            windows.sendMessage(focusInfo.active, msg::kCancelMode, 0, 0);
        }
        if (clock.tickMs() - start >= TARGET_FOCUS_WAIT_MS) {
            V3_LOG(u"waitForTargetFocus timed out active:%016X focus:%016X", logHandle(focusInfo.active),
                   logHandle(focusInfo.focus));
            return false;
        }
        clock.sleepMs(TARGET_FOCUS_POLL_MS);
    }
}

bool CVrilo3App::targetRefusesInput(WindowHandle window) {
    if (window == 0) return false;
    Input& input = platform_.input();
    const std::optional<std::uint32_t> theirs = input.windowIntegrityLevel(window);
    const std::optional<std::uint32_t> ours = input.ownIntegrityLevel();
    // A level that cannot be read proves nothing: then we try to paste as usual.
    return theirs && ours && *theirs > *ours;
}

}  // namespace v3
