#pragma once
// "Settings...": runs the settings dialog over the live configuration with the program's
// hotkeys and timer stopped, and applies the outcome. Cancel puts back a copy taken
// before, so nothing the dialog changed survives it and no file is written.

namespace v3 {

class CInit;
class CVrilo3App;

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
    explicit SettingsCommand(CVrilo3App& app) : app_(app) {}
    SettingsCommand(const SettingsCommand&) = delete;
    SettingsCommand& operator=(const SettingsCommand&) = delete;

    void attachView(SettingsView* view) { view_ = view; }
    // Acts only while idle or while the popup is open.
    void OnOption();

private:

    CVrilo3App& app_;
    SettingsView* view_ = nullptr;
};

}  // namespace v3
