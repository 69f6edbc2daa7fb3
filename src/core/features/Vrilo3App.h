#pragma once
// The application object: the composition root. It owns the configuration and the
// features, each with its own state behind a narrow interface, wires them together,
// and routes what the Win32 side hands it (queued messages, the windows' events):
//
//   hotkeys  (HotkeyDispatch: registration, dispatch, double taps, folder hotkeys)
//   popup    (PopupSession: placement, opening, closing; the popup window's controller)
//   paste    (PasteEngine: expansion, copy and paste keys, key-press macros)
//   capture  (ClipboardCapture: recording, stock mode, private content)
//   data     (DataSession: the tree, the data file and its dialogs)
//   reload   (DataFileWatch: another program's change of the data file, taken in while idle)
//   target   (TargetFocus: the paste target and its caret)
//   menu     (MenuCommands: the icon menu's commands), settings (SettingsCommand)
#include <functional>
#include <memory>

#include "core/config/Init.h"
#include "core/features/AppState.h"
#include "core/features/AppClipboard.h"
#include "core/features/ClipboardCapture.h"
#include "core/features/DataFileWatch.h"
#include "core/features/DataSession.h"
#include "core/features/HotkeyDispatch.h"
#include "core/features/MenuCommands.h"
#include "core/features/Messages.h"
#include "core/features/PasteEngine.h"
#include "core/features/PopupSession.h"
#include "core/features/SettingsCommand.h"
#include "core/features/TargetFocus.h"
#include "core/features/Views.h"
#include "platform/Platform.h"

namespace v3 {

class CVrilo3App : public MainFrameController {
public:
    explicit CVrilo3App(Platform& platform);
    ~CVrilo3App() override;
    CVrilo3App(const CVrilo3App&) = delete;
    CVrilo3App& operator=(const CVrilo3App&) = delete;

    // ---- Start and end (Startup.cpp, Shutdown.cpp)
    // The Win32 side creates the windows and hands them over before InitInstance.
    void attachViews(MainFrameView* mainFrame, PopupView* popup, FirstStartView* firstStart, TreeControl* treeControl);
    // The question items from other files ask before they start anything.
    void attachLaunchConsent(LaunchConsentView* launchConsent) { views_.attachLaunchConsent(launchConsent); }
    // What comes before any window: the single-instance lock (false: another copy runs,
    // end silently), the focus capture and the language module. Then the Win32 side
    // creates the windows, attaches them, and calls InitInstance.
    bool claimInstance();
    bool InitInstance();
    bool initApplication();
    using ExitCause = v3::ExitCause;
    void OnExit() { OnExit(ExitCause::Exit); }
    void OnExit(ExitCause cause) override;
    // The end of the logon was cancelled after OnExit had prepared for it (the user or
    // another program stopped the sign-out): the hotkeys and the window-check timer come
    // back as the state had them, and the program goes on with the data saved then.
    // False when no end of the logon was under way.
    bool OnEndSessionCancelled() override;
    void ExitInstance();

    // ---- Message dispatch: true when the message was handled here.
    bool PreTranslateMessage(QueuedMessage& message);

    // ---- The main frame's events (MainFrameActions.cpp)
    void onNotifyIcon(unsigned mouseMessage) override;
    void onNotifyIconClick();
    void onClipboardUpdate() override { capture_.onClipboardUpdate(); }
    void onIconMenuCommand(int commandId) override;
    bool holdsHotkey(unsigned modifiers, unsigned keyCode) override {
        return platform_.hotkeys().holds(modifiers, keyCode);
    }
    // The Win32 side lends the dialogs without parent and the popup's re-creation.
    void attachMenuHost(MenuCommandHost* host) {
        menu_.attachHost(host);
        popup_.attachHost(host);
    }
    // The foreground window seen when the pointer last moved over the notification area.
    WindowHandle hoverForeground() const { return hoverForeground_; }

    // ---- The parts
    Platform& platform() { return platform_; }
    CInit& settings() { return init_; }
    const CInit& settings() const { return init_; }
    AppStatus& status() { return status_; }
    const AppStatus& status() const { return status_; }
    const AppViews& views() const { return views_; }
    CClipBoard& clipBoard() { return clipBoard_; }
    TargetFocus& target() { return target_; }
    DataSession& data() { return data_; }
    DataFileWatch& dataFileWatch() { return dataFileWatch_; }
    const DataSession& data() const { return data_; }
    PasteEngine& paste() { return paste_; }
    ClipboardCapture& capture() { return capture_; }
    PopupSession& popup() { return popup_; }
    HotkeyDispatch& hotkeys() { return hotkeys_; }
    // "Settings..." of the icon menu and the popup's context menu (SettingsCommand.cpp).
    SettingsCommand& settingsCommand() { return settingsCommand_; }

private:
    void loadLanguageModule();
    // In portable mode: folders other users may write turn the plug-ins off, and say so.
    void checkPortableFolders();
    // The two calls of the paste engine that the popup's close and the settings command make.
    PasteChoice pasteChoice() { return std::bind_front(&PasteEngine::pasteChoice, &paste_); }
    std::function<void()> forgetTargetKeys() { return std::bind_front(&PasteEngine::forgetKeyEventWindow, &paste_); }

    // Declared first, so that the members below may be built with it.
    Platform& platform_;
    CInit init_;
    AppStatus status_;
    AppViews views_;
    CClipBoard clipBoard_{platform_, init_};
    TargetFocus target_{platform_};
    DataSession data_{platform_, init_, views_};
    PasteEngine paste_{platform_, init_, target_, data_, clipBoard_, views_};
    ClipboardCapture capture_{platform_, init_, status_, views_, data_, paste_, clipBoard_};
    // The hotkeys open the popup; the popup sees only their FolderHotkeys side. The hotkeys
    // come first, so that the popup is handed a built object as that interface.
    HotkeyDispatch hotkeys_{platform_, init_, status_, target_, data_, paste_, capture_, popup_, clipBoard_};
    PopupSession popup_{platform_, init_, status_, views_, target_, data_, pasteChoice(), capture_, hotkeys_};
    DataFileWatch dataFileWatch_{platform_, status_, views_, data_, hotkeys_};
    SettingsCommand settingsCommand_{platform_, init_, status_, views_, hotkeys_, capture_, popup_, forgetTargetKeys()};
    MenuCommands menu_{platform_, init_, status_, views_, data_, hotkeys_, popup_};
    std::unique_ptr<InstanceLock> instanceMutex_;
    std::unique_ptr<Library> languageModule_;
    WindowHandle hoverForeground_ = 0;
    bool sessionEnding_ = false;  // OnExit ran for an end of the logon that may still be cancelled
};

}  // namespace v3
