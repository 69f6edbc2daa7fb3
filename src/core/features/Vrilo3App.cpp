// Construction of the application object, the hand-over of its windows, and the routing of
// every queued message to the feature that acts on it.
#include "core/features/Vrilo3App.h"

namespace v3 {

CVrilo3App::CVrilo3App(Platform& platform) : platform_(platform) {}

// The members release what they own: the tree before the control it drives goes away
// with the windows, the mutex and the language module last.
CVrilo3App::~CVrilo3App() = default;

void CVrilo3App::attachViews(MainFrameView* mainFrame, PopupView* popup, FirstStartView* firstStart,
                             TreeControl* treeControl) {
    views_.attach(mainFrame, popup, firstStart);
    data_.attachControl(treeControl);
}

bool CVrilo3App::PreTranslateMessage(QueuedMessage& message) {
    // 1. A tap of Shift, Ctrl or Alt becomes the hotkey that waits for it.
    const bool fromTap = hotkeys_.translateTap(message);

    // 2. The window-check timer of stock mode follows the foreground window.
    if (message.message == msg::kTimer && message.wParam == TIMER_WINDOW_CHECK && status_.idle() &&
        capture_.stockMode()) {
        capture_.onWindowCheckTimer();
        return false;
    }

    // 2b. Copies waiting to be recorded.
    if (message.message == msg::kTimer && message.wParam == TIMER_RECORD_COPIES) {
        capture_.recordQueuedCopies();
        return true;
    }

    // 2c. Another program's change of the data file.
    if (message.message == msg::kTimer && message.wParam == TIMER_DATA_FILE_WATCH) {
        dataFileWatch_.onTimer();
        return true;
    }

    // 3. Hotkeys.
    if (message.message == msg::kHotkey) return hotkeys_.dispatchHotkey(message, fromTap);

    // 4. The popup hotkey was pressed while the popup was open: its release cancels.
    if (message.message == msg::kKeyUp || message.message == msg::kSysKeyUp) popup_.onKeyReleased();

    // 5. The popup asks to close.
    if (message.message == WM_TREE_CLOSE && status_.state() == AppState::Popup) {
        popup_.closeTreeWindow(static_cast<CloseReason>(message.wParam));
        return true;
    }
    return false;
}

}  // namespace v3
