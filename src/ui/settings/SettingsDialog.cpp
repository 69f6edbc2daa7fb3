#include "ui/settings/SettingsDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "core/config/Init.h"
#include "core/features/RefusedHotkey.h"
#include "core/features/Views.h"
#include "platform/Platform.h"
#include "ui/GuideHelp.h"
#include "ui/settings/HotkeyControl.h"
#include "ui/settings/SettingsPages.h"
#include "win32/Check.h"
#include "win32/WideText.h"
#include "win32/WorkArea.h"

namespace v3::ui {

namespace {
// Posted to the dialog after a key: the focused control is scrolled into view.
constexpr UINT WM_REVEAL_FOCUS = WM_APP + 0x31;
}  // namespace

COptMainDialog::COptMainDialog(SettingsContext& context, int startPage)
    : Dialog(IDD_SETTINGS), context_(context), currentPage_(startPage >= 0 && startPage < PAGE_COUNT ? startPage : 0) {
    pages_ = {std::make_unique<COptGeneral>(context), std::make_unique<COptStyle>(context),
              std::make_unique<COptPopup>(context),   std::make_unique<COptFifo>(context),
              std::make_unique<COptKeySet>(context),  std::make_unique<COptAdvanced>(context)};
}

COptMainDialog::~COptMainDialog() = default;

bool COptMainDialog::run(HWND owner) { return runModal(owner) == IDOK; }

bool COptMainDialog::OnInitDialog() {
    HWND tabs = item(IDC_SETTINGS_TABS);
    System& system = context_.platform.system();
    for (int i = 0; i < PAGE_COUNT; ++i) {
        std::wstring title = win32::toWide(system.loadString(IDS_PAGE_GENERAL + i));
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = title.data();
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    }
    // The pages lie on the tab control's display area, after it in the tab order.
    RECT area{};
    ::GetWindowRect(tabs, &area);
    ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&area), 2);
    for (auto& page : pages_) {
        if (!page->create(handle())) continue;
        ::SetWindowPos(page->handle(), tabs, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOACTIVATE);
    }
    fitToWorkArea(area);
    ::SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(currentPage_), 0);
    showPage(currentPage_);
    return false;  // the page gave the focus to its first field
}

void COptMainDialog::fitToWorkArea(const RECT& pageArea) {
    RECT outer{};
    RECT client{};
    const std::optional<RECT> work = win32::workAreaOf(handle());
    if (!work || !::GetWindowRect(handle(), &outer) || !::GetClientRect(handle(), &client)) return;
    // The frame around the client, and the height the template's controls need inside it.
    const int frame = (outer.bottom - outer.top) - client.bottom;
    const int needed = win32::dialogContentSize(handle()).cy + frame;
    const int overflow = needed - (work->bottom - work->top);
    if (overflow <= 0) return;
    const int content = pageArea.bottom - pageArea.top;
    const int shrink = std::min(overflow, content * 2 / 3);
    HWND tabs = item(IDC_SETTINGS_TABS);
    RECT tabsRect{};
    ::GetWindowRect(tabs, &tabsRect);
    // What stands below the tab control (OK and Cancel) moves up with its bottom edge.
    for (HWND child = ::GetWindow(handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        if (rect.top < tabsRect.bottom) continue;
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(child, nullptr, rect.left, rect.top - shrink, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowPos(tabs, nullptr, 0, 0, tabsRect.right - tabsRect.left, tabsRect.bottom - tabsRect.top - shrink,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& page : pages_) {
        if (!page->exists()) continue;
        ::SetWindowPos(page->handle(), nullptr, 0, 0, pageArea.right - pageArea.left, content - shrink,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        page->setViewHeight(content, content - shrink);
    }
    ::SetWindowPos(handle(), nullptr, 0, 0, outer.right - outer.left, needed - shrink,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pagesScroll_ = true;
}

void COptMainDialog::showPage(int page) {
    currentPage_ = page;
    HWND tabs = item(IDC_SETTINGS_TABS);
    for (int i = 0; i < PAGE_COUNT; ++i) {
        ::SendMessageW(tabs, TCM_HIGHLIGHTITEM, static_cast<WPARAM>(i), MAKELPARAM(i == page, 0));
        if (pages_[i]->exists()) ::ShowWindow(pages_[i]->handle(), i == page ? SW_SHOW : SW_HIDE);
    }
    if (pages_[page]->exists()) pages_[page]->onShown();
}

void COptMainDialog::switchHotkeys(bool active) {
    if (active) {
        V3_CHECK(::RegisterHotKey(handle(), HOTKEY_SETTINGS_NEXT, MOD_CONTROL, VK_TAB));
        V3_CHECK(::RegisterHotKey(handle(), HOTKEY_SETTINGS_PREV, MOD_CONTROL | MOD_SHIFT, VK_TAB));
    } else {
        ::UnregisterHotKey(handle(), HOTKEY_SETTINGS_NEXT);
        ::UnregisterHotKey(handle(), HOTKEY_SETTINGS_PREV);
    }
}

void COptMainDialog::storePages(bool reportNumbers) {
    switchHotkeys(false);
    // The popup's frame, under the dialog, is drawn again.
    if (PopupView* popup = context_.views.popup(); popup && popup->isVisible())
        ::RedrawWindow(reinterpret_cast<HWND>(popup->handle()), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    WholeNumberFields numbers;
    for (auto& page : pages_)
        if (page->exists()) page->store(numbers);
    context_.init.lastSettingsPage = currentPage_;
    if (reportNumbers) reportRejectedNumbers(context_.platform, handle(), numbers);
}

bool COptMainDialog::refuseUnavailableHotkey() {
    const std::optional<RefusedHotkey> refused = context_.hotkeys.firstUnavailableMainHotkey(context_.init);
    if (!refused) return false;
    showWarning(context_.platform, handle(), IDS_HOTKEY_UNAVAILABLE, {refused->combination, refused->usedFor});
    constexpr int kGeneralPage = 0;
    ::SendMessageW(item(IDC_SETTINGS_TABS), TCM_SETCURFOCUS, kGeneralPage, 0);
    if (currentPage_ != kGeneralPage) showPage(kGeneralPage);
    if (HWND field = ::GetDlgItem(pages_[kGeneralPage]->handle(),
                                  refused->id == HOTKEY_POPUP ? IDC_GEN_POPUP_KEY : IDC_GEN_STOCK_KEY))
        ::SetFocus(field);
    switchHotkeys(true);  // the dialog stays, and with it its page keys
    return true;
}

bool COptMainDialog::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDOK || id == IDCANCEL) storePages(id == IDOK);
    if (id == IDOK && refuseUnavailableHotkey()) return true;
    return Dialog::OnCommand(id, notifyCode, control);
}

std::optional<LRESULT> COptMainDialog::OnNotify(const NMHDR& header) {
    if (header.idFrom == IDC_SETTINGS_TABS && header.code == TCN_SELCHANGE) {
        const auto selected = static_cast<int>(::SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0));
        if (selected >= 0 && selected < PAGE_COUNT) showPage(selected);
        return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> COptMainDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        switchHotkeys(LOWORD(wParam) != WA_INACTIVE);
        return std::nullopt;
    case WM_HOTKEY: {
        const int step = wParam == HOTKEY_SETTINGS_NEXT ? 1 : wParam == HOTKEY_SETTINGS_PREV ? PAGE_COUNT - 1 : 0;
        if (step == 0) return std::nullopt;
        const int next = (currentPage_ + step) % PAGE_COUNT;
        ::SendMessageW(item(IDC_SETTINGS_TABS), TCM_SETCURFOCUS, static_cast<WPARAM>(next), 0);
        // Where the tab control already had that page selected, it sends no change.
        if (currentPage_ != next) showPage(next);
        return 0;
    }
    case WM_SHOWWINDOW:
        if (wParam) ::SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return std::nullopt;
    case WM_REVEAL_FOCUS:
        if (pages_[currentPage_]->exists()) pages_[currentPage_]->reveal(::GetFocus());
        return 0;
    default:
        return std::nullopt;
    }
}

bool COptMainDialog::PreTranslateMessage(MSG& message) {
    // A key may move the focus (Tab, an access key) once the dialog manager has it: the
    // control is brought into view after that, when the pages scroll.
    if (pagesScroll_ && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN ||
                         message.message == WM_SYSCHAR || message.message == WM_CHAR))
        ::PostMessageW(handle(), WM_REVEAL_FOCUS, 0, 0);
    return hotkeyFields_.preTranslate(message) || CMyHotkeyCtrl::captureAltKeys(message);
}

bool COptMainDialog::OnHelp() { return showGuidePage(context_.platform, context_.init, handle(), u"settings.html"); }

bool SettingsWindow::run(CInit& init, SettingsExtras& extras) {
    SettingsContext context{platform_, views_, hotkeys_, init, extras};
    COptMainDialog dialog(context, init.lastSettingsPage);
    return dialog.run(owner_);
}

}  // namespace v3::ui
