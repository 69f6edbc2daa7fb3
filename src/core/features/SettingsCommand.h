#pragma once
// "Settings...": runs the settings dialog over the live configuration with the program's
// hotkeys and timer stopped, and applies the outcome. Cancel puts back a copy taken
// before, so nothing the dialog changed survives it and no file is written.
#include <functional>
#include <utility>

#include "core/features/AppState.h"
#include "core/features/TreeViewRebuild.h"

namespace v3 {

class AppViews;
class CInit;
class ClipboardCapture;
class HotkeyDispatch;
class Platform;

// What the dialog edits besides the configuration.
struct SettingsExtras {
    bool startWithWindows = false;
};

// The settings dialog. It edits `init` in place, whether it ends with OK or Cancel.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // True when the user pressed OK.
    virtual bool run(CInit& init, SettingsExtras& extras) = 0;
};

class SettingsCommand {
public:
    // `forgetTargetKeys`: the paste engine looks the next target's keys up again, in the
    // configuration as the dialog left it.
    SettingsCommand(Platform& platform, CInit& init, AppStatus& status, const AppViews& views, HotkeyDispatch& hotkeys,
                    ClipboardCapture& capture, TreeViewRebuild& treeView, std::function<void()> forgetTargetKeys)
        : platform_(platform),
          init_(init),
          status_(status),
          views_(views),
          hotkeys_(hotkeys),
          capture_(capture),
          treeView_(treeView),
          forgetTargetKeys_(std::move(forgetTargetKeys)) {}
    SettingsCommand(const SettingsCommand&) = delete;
    SettingsCommand& operator=(const SettingsCommand&) = delete;

    void attachView(SettingsView* view) { view_ = view; }
    // Acts only while idle or while the popup is open.
    void OnOption();

private:
    // The dialog over the live configuration, with the program in the settings mode.
    void runDialog(AppState from);

    Platform& platform_;
    CInit& init_;
    AppStatus& status_;
    const AppViews& views_;
    HotkeyDispatch& hotkeys_;
    ClipboardCapture& capture_;
    TreeViewRebuild& treeView_;  // rebuilt when the tree's images change
    std::function<void()> forgetTargetKeys_;
    SettingsView* view_ = nullptr;
};

}  // namespace v3
