#pragma once
// COptMainDialog: the modal settings dialog, a tab control over six pages that edit the
// live configuration. SettingsWindow runs it for the settings command.
#include <windows.h>

#include <array>
#include <memory>

#include "core/features/SettingsCommand.h"
#include "ui/settings/HotkeyFieldGuard.h"
#include "ui/settings/SettingsPage.h"
#include "win32/Dialog.h"

namespace v3::ui {

class COptMainDialog : public win32::Dialog {
public:
    static constexpr int PAGE_COUNT = 6;

    COptMainDialog(SettingsContext& context, int startPage);
    ~COptMainDialog() override;
    // True when the dialog ended with OK. Either way the pages have stored their
    // controls into the configuration, and lastSettingsPage is the page shown last.
    bool run(HWND owner);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    std::optional<LRESULT> OnNotify(const NMHDR& header) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& message) override;
    bool OnHelp() override;

private:
    // Shows that page alone, marks its tab and gives the page the focus.
    void showPage(int page);
    // On a screen shorter than the dialog (a large scale on a small screen) the dialog
    // gets the work area's height and the pages scroll within the tab area left.
    void fitToWorkArea(const RECT& pageArea);
    // Ctrl+Tab and Ctrl+Shift+Tab move through the pages while the dialog is active.
    void switchHotkeys(bool active);
    // Every page stores its controls; the whole-number report when the user chose OK.
    void storePages(bool reportNumbers);
    // OK with a hotkey that cannot be had: the user is told which field, and it takes the
    // focus on its page; false when both main hotkeys can be registered.
    bool refuseUnavailableHotkey();

    SettingsContext& context_;
    std::array<std::unique_ptr<SettingsPage>, PAGE_COUNT> pages_;
    HotkeyFieldGuard hotkeyFields_;
    int currentPage_;
    bool pagesScroll_ = false;
};

class SettingsWindow : public SettingsView {
public:
    SettingsWindow(Platform& platform, const AppViews& views, MainHotkeyCheck& hotkeys, HWND owner)
        : platform_(platform), views_(views), hotkeys_(hotkeys), owner_(owner) {}
    bool run(CInit& init, SettingsExtras& extras) override;

private:
    Platform& platform_;
    const AppViews& views_;
    MainHotkeyCheck& hotkeys_;
    HWND owner_;
};

}  // namespace v3::ui
