#include "ui/popup/TreeDialog.h"

#include <cstring>

#include <windowsx.h>

#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "core/config/Init.h"
#include "win32/Resources.h"

namespace v3::ui {

namespace {

constexpr int kMaxTipWidth = 400;


}  // namespace

CMyTreeDialog::CMyTreeDialog(PopupController& controller, Platform& platform, EntryEditor editEntry)
    : Dialog(IDD_POPUP_TREE), controller_(controller), platform_(platform), editEntry_(std::move(editEntry)) {}

CMyTreeDialog::~CMyTreeDialog() { *alive_ = false; }

bool CMyTreeDialog::create(HWND mainFrame) noexcept { return createModeless(mainFrame); }

void CMyTreeDialog::retire() noexcept {
    *alive_ = false;
    destroy();
}

bool CMyTreeDialog::OnInitDialog() {
    contextMenu_ = win32::loadMenu(IDR_POPUP_CONTEXT);
    HWND treeWindow = item(IDC_POPUP_TREE);
    treeControl_.attach(treeWindow);
    treeWindow_.attach(treeWindow);
    ::SetWindowLongPtrW(treeWindow, GWL_STYLE, ::GetWindowLongPtrW(treeWindow, GWL_STYLE) | TVS_SHOWSELALWAYS);

    toolTip_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, Window::handle(), nullptr, nullptr, nullptr);
    if (toolTip_) {
        ::SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
        // The whole tree is one tool; the tooltip watches the tree's mouse messages itself.
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Window::handle();
        tool.uId = reinterpret_cast<UINT_PTR>(treeWindow);
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        ::SendMessageW(toolTip_, TTM_ACTIVATE, TRUE, 0);
    }
    return true;
}

void CMyTreeDialog::showWindowPos(Point position, Size size, bool keepSelection, TreeItem startItem) {
    const CInit& init = controller_.settings();
    if (toolTip_) {
        ::SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, init.tooltipDelay);
        ::SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, init.tooltipAutopop & 0xFFFF);
    }
    applyTreeColours();

    const LONG_PTR oldStyle = ::GetWindowLongPtrW(tree(), GWL_STYLE);
    LONG_PTR style = oldStyle | TVS_TRACKSELECT;
    if (init.treeviewExpandOnSingleClick) style |= TVS_SINGLEEXPAND;
    else style &= ~static_cast<LONG_PTR>(TVS_SINGLEEXPAND);
    if (style != oldStyle) ::SetWindowLongPtrW(tree(), GWL_STYLE, style);

    const int height = size.height;
    controller_.prepareTree(keepSelection, startItem, [&](TreeItem selected) {
        const auto row = itemRect(selected, false);
        return !row || row->top > height || row->bottom < 0;
    });

    borderColor_ = init.treeviewStyleBorderColor;
    backgroundBrush_.reset(::CreateSolidBrush(toColorRef(init.treeviewStyleBackgroundColor)));

    // The application has given the frame the foreground already when it opened the popup.
    if (const WindowHandle frame = controller_.frame();
        frame && ::GetForegroundWindow() != reinterpret_cast<HWND>(frame))
        controller_.bringToFront(frame);
    ::SetFocus(tree());

    isOpen_ = true;
    busy_ = false;
    altPressed_ = false;
    doubleClickChooses_ = false;
    if (toolTip_) ::SendMessageW(toolTip_, TTM_ACTIVATE, init.treeviewTooltip != TooltipShows::Nothing, 0);

    HWND self = Window::handle();
    // Shown again while open (after the settings changed): the new style applies now, as
    // showing it would apply it.
    if (::IsWindowVisible(self)) onShowWindow(true);
    ::SetWindowPos(self, HWND_TOPMOST, position.x, position.y, size.width, size.height, 0);
    ::ShowWindow(self, SW_SHOW);
    // The hidden main frame may hold the foreground without passing it on to its popup.
    if (::GetForegroundWindow() != self) controller_.bringToFront(handle());
    ::SetFocus(tree());
}

void CMyTreeDialog::prepare(Size size) {
    HWND self = Window::handle();
    if (::IsWindowVisible(self)) return;
    // Sized now, the first show does not lay the tree out again; the colours, the font and
    // the compositor's library are what the first show and its first border would make.
    ::SetWindowPos(self, nullptr, 0, 0, size.width, size.height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    applyTreeColours();
    applyShownLook();
    keepOwnBorder();
}

void CMyTreeDialog::hide() {
    // Closed by the application: the focus loss of hiding asks for no second close.
    isOpen_ = false;
    abandonDrag();
    if (findOpen_) closeFind();
    ::ShowWindow(Window::handle(), SW_HIDE);
}

bool CMyTreeDialog::isVisible() const { return ::IsWindowVisible(Window::handle()) != FALSE; }

void CMyTreeDialog::choose(TreeItem item) {
    endOpenState();
    controller_.choose(item);
}

void CMyTreeDialog::cancel() {
    if (!isOpen_) return;
    endOpenState();
    controller_.cancel();
}

void CMyTreeDialog::endOpenState() {
    if (findOpen_) closeFind();
    ::KillTimer(Window::handle(), TIMER_SELECT_BY_TYPING);
    isOpen_ = false;
}

bool CMyTreeDialog::OnCommand(int id, int notifyCode, HWND control) {
    // The dialog manager's Esc and the window's close box cancel; nothing ends this
    // dialog but the application.
    if (id == IDCANCEL) {
        cancel();
        return true;
    }
    if (id == ID_POPUP_FIND) {
        openFind();
        return true;
    }
    if (id == IDOK) return true;
    return controller_.runCommand(id, *this);
}

std::optional<LRESULT> CMyTreeDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_FIND_CLOSE:
    case WM_FIND_NEXT:
    case WM_FIND_PREV:
    case WM_FIND_ONCE:
        return onFindMessage(message);
    case WM_TIPS_CHANGE:
        onTipsChange(TreeItem(static_cast<std::uintptr_t>(wParam)));
        return 0;
    case WM_SHOWWINDOW:
        onShowWindow(wParam != FALSE);
        return std::nullopt;
    case WM_NCPAINT:
        ::DefWindowProcW(Window::handle(), message, wParam, lParam);
        updateScrollBars();
        paintBorder();
        return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        if (backgroundBrush_) return reinterpret_cast<LRESULT>(backgroundBrush_.get());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> CMyTreeDialog::OnNotify(const NMHDR& header) {
    if (header.hwndFrom != tree()) return std::nullopt;
    // The records follow the user's expanding and collapsing, whatever the control
    // itself makes of the notification.
    if (header.code == TVN_ITEMEXPANDINGW) onItemExpanding(reinterpret_cast<const NMTREEVIEWW&>(header));
    if (const auto answered = treeControl_.onNotify(header)) {
        if (header.code == TVN_ITEMEXPANDEDW) updateScrollBars();
        return answered;
    }
    switch (header.code) {
    case NM_KILLFOCUS:
        // A click outside the popup ends it as a cancellation.
        if (isOpen_ && !busy_ && !findOpen_) cancel();
        else redrawFrame();
        return 0;
    case NM_SETFOCUS:
        redrawFrame();
        return 0;
    case NM_CLICK:
        onTreeClick();
        return 0;
    case NM_RCLICK:
        if (!busy_ && !dragging()) {
            const DWORD position = ::GetMessagePos();
            popupMenu({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
        }
        return 0;
    case TVN_BEGINLABELEDITW:
        busy_ = true;
        if (HWND edit = reinterpret_cast<HWND>(::SendMessageW(tree(), TVM_GETEDITCONTROL, 0, 0))) {
            labelEdit_ = std::make_unique<LabelEditWindow>(*this);
            labelEdit_->attach(edit);
        }
        return 0;
    case TVN_ENDLABELEDITW: {
        ::SetFocus(tree());
        const auto& edit = reinterpret_cast<const NMTVDISPINFOW&>(header);
        if (edit.item.pszText)
            controller_.renameItem(treeControl_.selectedItem(),
                                   Text(reinterpret_cast<const char16_t*>(edit.item.pszText)));
        busy_ = false;
        return 0;
    }
    case TVN_KEYDOWN:
        return 0;
    case TVN_BEGINDRAGW:
        beginDrag(reinterpret_cast<const NMTREEVIEWW&>(header));
        return 0;
    case TVN_SELCHANGEDW:
        onSelectionChanged(reinterpret_cast<const NMTREEVIEWW&>(header));
        return 0;
    default:
        return std::nullopt;
    }
}

bool CMyTreeDialog::OnSize(UINT kind, int width, int height) {
    if (tree()) {
        ::SetWindowPos(tree(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        updateScrollBars();
    }
    return false;
}

bool CMyTreeDialog::OnTimer(UINT_PTR id) { return id == TIMER_SELECT_BY_TYPING && onTypingTimer(); }

HTREEITEM CMyTreeDialog::hitTest(POINT screenPoint, UINT* flags) const {
    ::ScreenToClient(tree(), &screenPoint);
    return hitTestClient(screenPoint, flags);
}

HTREEITEM CMyTreeDialog::hitTestClient(POINT client, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = client;
    const auto hit =
        reinterpret_cast<HTREEITEM>(::SendMessageW(tree(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return hit;
}

std::optional<RECT> CMyTreeDialog::itemRect(TreeItem item, bool labelOnly) const {
    RECT rect{};
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    const HTREEITEM handle = treeControl_.handleOf(item);
    if (!handle) return std::nullopt;  // inside a folder never opened: not shown
    std::memcpy(&rect, &handle, sizeof handle);
    if (!::SendMessageW(tree(), TVM_GETITEMRECT, labelOnly, reinterpret_cast<LPARAM>(&rect))) return std::nullopt;
    return rect;
}

}  // namespace v3::ui
