#pragma once
// CMainFrame: the program's main window, never shown. It owns the notification-area
// icon and its menu, receives the icon's and the clipboard's notifications, carries
// the timers, and ends the program. Its client area holds an empty child view.
//
// Files: MainFrame.cpp (creation, geometry, ending), MainFrameIcon.cpp (the icon and
// its menu).
#include <windows.h>

#include "core/features/Views.h"
#include "win32/Handles.h"
#include "win32/NotifyIcon.h"
#include "win32/Window.h"

namespace v3::ui {

// The child view: a plain child window that paints nothing.
class CChildView : public win32::Window {
public:
    bool create(HWND frame) noexcept;
};

class CMainFrame : public win32::Window, public MainFrameView {
public:
    // Sets the process locale to the user's and loads menu 128.
    explicit CMainFrame(MainFrameController& app);
    ~CMainFrame() override;

    // The hidden frame: 185 x 256 at (-500, -500), system menu and minimize box only.
    bool create() noexcept;

    HWND window() const noexcept { return Window::handle(); }

    // ---- MainFrameView
    WindowHandle handle() const override { return reinterpret_cast<WindowHandle>(window()); }
    void setStockModeIcon(bool stockMode) override;
    void setTip(const Text& tip) override;
    void showIconMenu(Point screenPoint) override;

    static constexpr const wchar_t* kClassName = L"Vrilo3MainFrame";

protected:
    // The icon's callback and the clipboard's changes go to the controller.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate(const CREATESTRUCTW& create) override;
    void OnDestroy() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnSetFocus(HWND previous) override;
    std::optional<bool> OnQueryEndSession(LPARAM reason) override;
    bool OnEndSession(bool ending, LPARAM reason) override;

private:
    // The icon with its tip, from OnCreate until the end.
    bool addIcon() noexcept;
    void removeIcon() noexcept;

    MainFrameController& app_;
    CChildView childView_;
    win32::MenuOwner menu_;
    win32::IconOwner normalIcon_;
    win32::IconOwner stockIcon_;
    win32::NotifyIcon notifyIcon_;
};

}  // namespace v3::ui
