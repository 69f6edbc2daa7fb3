#pragma once
// What the application asks of its own windows. The Win32 windows implement these;
// tests use fakes, so the application's decisions run without a desktop. The popup's
// view and controller are in core/popup/PopupSeam.h.
#include "base/Text.h"
#include "core/popup/PopupSeam.h"
#include "platform/Types.h"

namespace v3 {

// The hidden main frame with the notification-area icon.
class MainFrameView {
public:
    virtual ~MainFrameView() = default;
    virtual WindowHandle handle() const = 0;
    virtual void setStockModeIcon(bool stockMode) = 0;
    virtual void setTip(const Text& tip) = 0;
    // Makes the frame the foreground window and tracks the icon menu at `screenPoint`
    // (bottom-aligned); returns when the menu has closed.
    virtual void showIconMenu(Point screenPoint) = 0;
};

// How the program ends: "Exit(&X)" may ask what to do with a save that failed; the end
// of the logon asks nothing.
enum class ExitCause { Exit, EndOfSession };

// The application, as the main frame sees it: what the frame's messages ask for.
class MainFrameController {
public:
    virtual ~MainFrameController() = default;
    // WM_NOTIFY_ICON with the mouse message of the icon.
    virtual void onNotifyIcon(unsigned mouseMessage) = 0;
    // The clipboard changed.
    virtual void onClipboardUpdate() = 0;
    // A command of the icon menu other than "Exit(&X)".
    virtual void onIconMenuCommand(int commandId) = 0;
    // Saves and stops everything before the frame goes.
    virtual void OnExit(ExitCause cause) = 0;
    // The end of the logon was cancelled after OnExit had prepared for it; false when no
    // end of the logon was under way.
    virtual bool OnEndSessionCancelled() = 0;
    // Whether the program holds the hotkey (`modifiers`: the hotkey modifier bits).
    virtual bool holdsHotkey(unsigned modifiers, unsigned keyCode) = 0;
};

// The first-start dialog: returns the id of the button that ended it, or 0 when it was
// closed in any other way.
class FirstStartView {
public:
    virtual ~FirstStartView() = default;
    virtual int run() = 0;
};

// The question an item from another file asks before it first starts something.
enum class LaunchConsent { Cancel, Run, RunAlways };
class LaunchConsentView {
public:
    virtual ~LaunchConsentView() = default;
    // `what`: exactly what will be started, opened or loaded. `target` takes the foreground
    // as the question closes, before the system hands it to the next window in line.
    virtual LaunchConsent ask(const Text& what, WindowHandle target) = 0;
};

// The windows handed over by the Win32 side; each may be missing (a window that could
// not be created, or tests that need none).
class AppViews {
public:
    void attach(MainFrameView* mainFrame, PopupView* popup, FirstStartView* firstStart) {
        mainFrame_ = mainFrame;
        popup_ = popup;
        firstStart_ = firstStart;
    }
    MainFrameView* mainFrame() const { return mainFrame_; }
    PopupView* popup() const { return popup_; }
    FirstStartView* firstStart() const { return firstStart_; }
    void attachLaunchConsent(LaunchConsentView* launchConsent) { launchConsent_ = launchConsent; }
    // Missing: nothing that asks first is started.
    LaunchConsentView* launchConsent() const { return launchConsent_; }
    // The main frame's window: owner of our boxes, timers and the clipboard.
    WindowHandle frame() const { return mainFrame_ ? mainFrame_->handle() : 0; }

private:
    MainFrameView* mainFrame_ = nullptr;
    PopupView* popup_ = nullptr;
    FirstStartView* firstStart_ = nullptr;
    LaunchConsentView* launchConsent_ = nullptr;
};

}  // namespace v3
