#pragma once
// The Win32 side of the application object: owns the platform, the application object
// and its windows, and runs the message loop, which hands every queued message to the
// application object first.
#include <windows.h>

#include <memory>

#include "ui/FirstStartDialog.h"
#include "ui/LaunchConsentDialog.h"
#include "ui/MainFrame.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/popup/TreeDialog.h"
#include "core/features/Vrilo3App.h"
#include "platform/MemoryTree.h"
#include "win32/Application.h"
#include "win32/platform/Win32Platform.h"

namespace v3::app {

class Vrilo3Shell : public win32::Application, private MenuCommandHost {
public:
    Vrilo3Shell();
    ~Vrilo3Shell() override;

protected:
    bool InitInstance() override;
    int ExitInstance(int quitCode) override;
    bool PreTranslateMessage(MSG& message) override;

private:
    // ---- MenuCommandHost
    bool editEntry(DataEntry& entry, int mode) override;
    bool editEntryOver(HWND owner, DataEntry& entry, int mode);
    // The popup window, new, with the edit dialog over it.
    std::unique_ptr<ui::CMyTreeDialog> makePopup();
    void showAbout() override;
    bool recreatePopup() override;

    win32::Win32Platform platform_;
    CVrilo3App app_{platform_};
    // Holds the tree's items until the popup window brings the tree view.
    MemoryTree treeControl_;
    std::unique_ptr<ui::CMainFrame> mainFrame_;
    std::unique_ptr<ui::CMyTreeDialog> treeDialog_;
    // The popup that the last rebuild replaced: its window is gone, but the rebuild may have
    // been started from its own menu, so the object lives until the next rebuild or the end.
    std::unique_ptr<ui::CMyTreeDialog> retiredDialog_;
    std::unique_ptr<ui::FirstStartDialog> firstStart_;
    ui::LaunchConsentDialog launchConsent_;
    std::unique_ptr<ui::SettingsWindow> settingsWindow_;
};

}  // namespace v3::app
