// The notification-area icon of the main frame and its menu, and the frame's other messages.
#include "ui/MainFrame.h"

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "win32/Resources.h"

namespace v3::ui {

namespace {
constexpr UINT kIconId = 4;
constexpr char16_t kInitialTip[] = u"Vrilo3";
}  // namespace

std::optional<LRESULT> CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY_ICON) {
        app_.onNotifyIcon(static_cast<unsigned>(lParam));
        return 0;
    }
    if (message == WM_CLIPBOARDUPDATE || message == WM_CLIPBOARD_READ) {
        V3_LOG(u"WM_CLIPBOARDUPDATE wParam:%x lParam:%x", static_cast<std::uint64_t>(wParam),
               static_cast<std::uint64_t>(lParam));
        app_.onClipboardUpdate();
        return 0;
    }
    // The shell (re)started and lost every icon: ours goes back as it was, in stock mode
    // with the stock-mode image, with the tip it showed last.
    static const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    if (taskbarCreated && message == taskbarCreated) {
        V3_LOG(u"TaskbarCreated");
        notifyIcon_.addAgain();
        return 0;
    }
    // Whether the program holds a hotkey (wParam: the modifier bits, lParam: the virtual key),
    // for the end-to-end tests' driver: without this it could only tell by registering the
    // combination itself, and so take it from the program for that moment.
    static const UINT holdsHotkey = ::RegisterWindowMessageW(L"Vrilo3SE.HoldsHotkey");
    if (holdsHotkey && message == holdsHotkey) {
        return app_.holdsHotkey(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam)) ? 1 : 0;
    }
    return std::nullopt;
}

bool CMainFrame::addIcon() noexcept {
    return notifyIcon_.add(window(), kIconId, WM_NOTIFY_ICON, normalIcon_.get(), kInitialTip);
}

void CMainFrame::removeIcon() noexcept { notifyIcon_.remove(); }

void CMainFrame::setStockModeIcon(bool stockMode) {
    notifyIcon_.setIcon(stockMode ? stockIcon_.get() : normalIcon_.get());
}

void CMainFrame::setTip(const Text& tip) { notifyIcon_.setTip(tip); }

void CMainFrame::showIconMenu(Point screenPoint) {
    HMENU iconMenu = menu_ ? ::GetSubMenu(menu_.get(), 0) : nullptr;
    if (!iconMenu) return;
    HWND frame = window();
    ::SetForegroundWindow(frame);
    ::TrackPopupMenu(iconMenu, TPM_BOTTOMALIGN, screenPoint.x, screenPoint.y, 0, frame, nullptr);
    // Without it the menu would not close when the user clicks elsewhere.
    ::PostMessageW(frame, WM_NULL, 0, 0);
}

}  // namespace v3::ui
