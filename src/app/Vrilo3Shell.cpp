#include "app/Vrilo3Shell.h"

#include <commctrl.h>

#include "ui/AboutDialog.h"
#include "ui/EditDialog.h"

namespace v3::app {

Vrilo3Shell::Vrilo3Shell() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
}

// The windows go before the application object that they call.
Vrilo3Shell::~Vrilo3Shell() {
    app_.attachMenuHost(nullptr);
    app_.attachViews(nullptr, nullptr, nullptr, nullptr);
    app_.attachLaunchConsent(nullptr);
    app_.settingsCommand().attachView(nullptr);
    firstStart_.reset();
    treeDialog_.reset();
    retiredDialog_.reset();
    mainFrame_.reset();
}

bool Vrilo3Shell::InitInstance() {
    if (!app_.claimInstance()) return false;
    app_.attachMenuHost(this);
    mainFrame_ = std::make_unique<ui::CMainFrame>(app_);
    if (!mainFrame_->create()) return false;
    firstStart_ = std::make_unique<ui::FirstStartDialog>(mainFrame_->window());
    app_.attachLaunchConsent(&launchConsent_);
    settingsWindow_ =
        std::make_unique<ui::SettingsWindow>(platform_, app_.views(), app_.hotkeys(), mainFrame_->window());
    app_.settingsCommand().attachView(settingsWindow_.get());
    // The popup, hidden until the first hotkey, brings the tree view that holds the items.
    treeDialog_ = makePopup();
    if (treeDialog_->create(mainFrame_->window()))
        app_.attachViews(mainFrame_.get(), treeDialog_.get(), firstStart_.get(), &treeDialog_->treeControl());
    else app_.attachViews(mainFrame_.get(), nullptr, firstStart_.get(), &treeControl_);
    return app_.InitInstance();
}

bool Vrilo3Shell::editEntry(DataEntry& entry, int mode) { return editEntryOver(nullptr, entry, mode); }

// The edit dialog keeps its size in the live configuration.
bool Vrilo3Shell::editEntryOver(HWND owner, DataEntry& entry, int mode) {
    ui::CEditDialog dialog(app_.settings(), platform_, entry, mode);
    return dialog.DoModal(owner) == IDOK;
}

std::unique_ptr<ui::CMyTreeDialog> Vrilo3Shell::makePopup() {
    return std::make_unique<ui::CMyTreeDialog>(app_.popup(), platform_, [this](HWND owner, DataEntry& entry, int mode) {
        return editEntryOver(owner, entry, mode);
    });
}

void Vrilo3Shell::showAbout() {
    ui::CAboutDlg about;
    about.runModal(nullptr);
}

// The new window comes first: the old tree object goes with attachViews while its control
// still exists, then the old window goes.
bool Vrilo3Shell::recreatePopup() {
    if (!mainFrame_) return false;
    auto fresh = makePopup();
    if (!fresh->create(mainFrame_->window())) return false;
    app_.attachViews(mainFrame_.get(), fresh.get(), firstStart_.get(), &fresh->treeControl());
    if (treeDialog_) treeDialog_->retire();
    retiredDialog_ = std::move(treeDialog_);
    treeDialog_ = std::move(fresh);
    return true;
}

int Vrilo3Shell::ExitInstance(int quitCode) {
    app_.ExitInstance();
    return quitCode;
}

bool Vrilo3Shell::PreTranslateMessage(MSG& message) {
    QueuedMessage queued{reinterpret_cast<WindowHandle>(message.hwnd), message.message, message.wParam, message.lParam};
    return app_.PreTranslateMessage(queued);
}

}  // namespace v3::app
