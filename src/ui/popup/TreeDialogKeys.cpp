// The popup's keyboard table and its clicks on the tree.
#include "ui/popup/TreeDialog.h"

#include <windowsx.h>

#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "core/config/Init.h"
#include "core/data/DataEntry.h"
#include "core/popup/TipText.h"
#include "win32/Resources.h"
#include "win32/WideText.h"

namespace v3::ui {

namespace {

bool isDown(int virtualKey) { return ::GetKeyState(virtualKey) < 0; }

// The tooltip's labels in the user's language; the English ones when a text is missing.
TipLabels tipLabels() {
    TipLabels labels;
    const auto take = [](Text& label, int id) {
        if (Text text = win32::loadString(id); !text.empty()) label = std::move(text);
    };
    take(labels.name, IDS_TIP_NAME);
    take(labels.options, IDS_TIP_OPTIONS);
    take(labels.created, IDS_TIP_CREATED);
    take(labels.modified, IDS_TIP_MODIFIED);
    return labels;
}

}  // namespace

LRESULT PopupTreeWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Every key, so that the dialog manager gives Esc, Enter and Tab to the tree.
        return passOn(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        popup_.eatNextChar_ = popup_.onTreeKeyDown(static_cast<UINT>(wParam));
        if (popup_.eatNextChar_) return 0;
        break;
    case WM_CHAR:
        // The character of an eaten key would make the tree search or beep.
        if (std::exchange(popup_.eatNextChar_, false)) return 0;
        break;
    case WM_SYSKEYDOWN:
        // The mask tapped for an Alt the user let go (a double tap of Alt) is no key of theirs.
        if (wParam != ALT_MASK_KEY) popup_.altPressed_ = true;
        break;
    case WM_SYSKEYUP:
        if (wParam == ALT_MASK_KEY) break;
        // A key released with Alt, after Alt went down in the popup, opens the context menu
        // (Alt alone as well as Alt with another key); not the release that ends a second
        // press of the popup hotkey.
        if (popup_.altPressed_ && !popup_.controller_.popupKeyPending() && !popup_.dragging()) {
            popup_.altPressed_ = false;
            popup_.popupMenuAtSelection();
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (!popup_.dragging()) {
            const DataEntry* entry = popup_.controller_.entryOf(popup_.treeControl_.selectedItem());
            popup_.doubleClickChooses_ = entry && entry->isData();
        }
        break;
    case WM_LBUTTONUP:
        if (popup_.dragging()) {
            popup_.dropDragged();
            break;
        }
        if (popup_.doubleClickChooses_) {
            popup_.doubleClickChooses_ = false;
            popup_.choose(popup_.treeControl_.selectedItem());
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (popup_.dragging()) {
            popup_.dragMoveTo(point);
            break;
        }
        UINT flags = 0;
        const TreeItem hit = popup_.treeControl_.itemOf(popup_.hitTestClient(point, &flags));
        if (hit == popup_.tipItem_) break;
        // Only an item's icon or label shows its tip; elsewhere the tip goes.
        if (hit && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))) {
            popup_.tipItem_ = hit;
            ::PostMessageW(popup_.Window::handle(), WM_TIPS_CHANGE, static_cast<WPARAM>(hit.value()), 0);
        } else {
            ::PostMessageW(popup_.Window::handle(), WM_TIPS_CHANGE, 0, 0);
        }
        break;
    }
    case WM_CAPTURECHANGED:
        // The capture went elsewhere mid-drag: the button release will never come.
        if (popup_.dragging() && reinterpret_cast<HWND>(lParam) != handle()) popup_.abandonDrag();
        break;
    case WM_MOUSEWHEEL:
        popup_.onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_NCCALCSIZE:
        popup_.removeScrollBarStyles();
        break;
    default:
        break;
    }
    return passOn(message, wParam, lParam);
}

LRESULT LabelEditWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return defaultHandling(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            ::SetFocus(popup_.tree());
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r') return 0;
        break;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

bool CMyTreeDialog::onTreeKeyDown(UINT virtualKey) {
    if (!dragging()) {
        // Keys move the selection: the tooltip and the pointer would only be in the way.
        if (toolTip_) ::SendMessageW(toolTip_, TTM_POP, 0, 0);
        ::PostMessageW(tree(), WM_MOUSEMOVE, 0, 0);
        ::SetCursor(nullptr);
    }
    PopupKeyContext context;
    context.shift = isDown(VK_SHIFT);
    context.control = isDown(VK_CONTROL);
    context.busy = busy_;
    context.dragging = dragging();
    context.checkBoxes = (::GetWindowLongPtrW(tree(), GWL_STYLE) & TVS_CHECKBOXES) != 0;
    context.popupKeyPending = controller_.popupKeyPending();
    const PopupKeyResult key = controller_.keyDown(static_cast<int>(virtualKey), context);
    if (key.stopsTyping) killTypingTimer();

    const TreeItem selected = treeControl_.selectedItem();
    switch (key.action) {
    case PopupKeyAction::None:
        break;
    case PopupKeyAction::Cancel:
        cancel();  // closes the find dialog too
        break;
    case PopupKeyAction::AbandonDrag:
        abandonDrag();  // the item stays where it was
        break;
    case PopupKeyAction::Choose:
        choose(selected);
        break;
    case PopupKeyAction::EndLabelEdit:
        ::SetFocus(tree());
        break;
    case PopupKeyAction::ScrollToTop:
        ::SendMessageW(tree(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                       reinterpret_cast<LPARAM>(treeControl_.handleOf(treeControl_.rootItem())));
        break;
    case PopupKeyAction::Delete:
        ::SendMessageW(Window::handle(), WM_COMMAND, ID_POPUP_DELETE, 0);
        break;
    case PopupKeyAction::PointAtSelection:
        if (const auto label = itemRect(selected, true)) {
            POINT centre{(label->left + label->right) / 2, (label->top + label->bottom) / 2};
            ::PostMessageW(tree(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            ::ClientToScreen(tree(), &centre);
            ::SetCursorPos(centre.x, centre.y);
        }
        break;
    case PopupKeyAction::EditLabel:
        ::SendMessageW(tree(), TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(treeControl_.handleOf(selected)));
        break;
    case PopupKeyAction::ContextMenu:
        popupMenuAtSelection();
        break;
    case PopupKeyAction::OpenFind:
        openFind();
        break;
    case PopupKeyAction::FindNext:
    case PopupKeyAction::FindPrevious:
        if (findOpen_) readFindSettings();
        controller_.findNext(key.action == PopupKeyAction::FindPrevious);
        break;
    case PopupKeyAction::TypeToSelect:
        return selectByTyping(virtualKey);
    }
    return key.eaten;
}

void CMyTreeDialog::onTreeClick() {
    const DWORD position = ::GetMessagePos();
    UINT flags = 0;
    const HTREEITEM hit = hitTest({GET_X_LPARAM(position), GET_Y_LPARAM(position)}, &flags);
    if (!hit) return;
    const TreeItem item = treeControl_.itemOf(hit);
    if (!itemRect(item, true)) return;
    const PopupClickResult click =
        controller_.itemClicked(item, (flags & TVHT_ONITEMICON) != 0, (flags & TVHT_ONITEMSTATEICON) != 0);
    if (click.stopsTyping) killTypingTimer();
    if (click.chooses) choose(item);
}

void CMyTreeDialog::onTipsChange(TreeItem item) {
    if (!toolTip_) return;
    const DataEntry* entry = controller_.entryOf(item);
    ::SendMessageW(toolTip_, TTM_ACTIVATE, FALSE, 0);
    if (!entry) return;
    const std::wstring text =
        win32::toWide(BuildTipText(*entry, controller_.settings().treeviewTooltip, tipLabels(), formatLocalDateTime));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Window::handle();
    tool.uId = reinterpret_cast<UINT_PTR>(tree());
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    if (controller_.settings().treeviewTooltip != TooltipShows::Nothing)
        ::SendMessageW(toolTip_, TTM_ACTIVATE, TRUE, 0);
}

}  // namespace v3::ui
