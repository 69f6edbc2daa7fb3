// The popup's tree as the pointer moves it: dragging items, the wheel, the scroll bars,
// and the tree's expand and selection notices, which the controller keeps.
#include <windows.h>
#include <commctrl.h>

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "core/data/TreeDepth.h"
#include "platform/Platform.h"
#include "ui/popup/TreeDialog.h"

namespace v3::ui {

void CMyTreeDialog::beginDrag(const NMTREEVIEWW& notice) {
    if (dragging() || busy_) return;
    const TreeItem item = treeControl_.itemOf(notice.itemNew.hItem);
    dragImage_.reset(reinterpret_cast<HIMAGELIST>(
        ::SendMessageW(tree(), TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(notice.itemNew.hItem))));
    if (dragImage_) {
        ::ImageList_DragShowNolock(TRUE);
        ::ImageList_SetDragCursorImage(dragImage_.get(), 0, 0, 0);
        ::ImageList_BeginDrag(dragImage_.get(), 0, 0, 0);
        ::ImageList_DragEnter(tree(), notice.ptDrag.x, notice.ptDrag.y);
    }
    ::SetCapture(tree());
    dragging_ = true;
    controller_.beginDrag(item);
}

void CMyTreeDialog::dragMoveTo(POINT client) {
    if (dragImage_) {
        ::ImageList_DragMove(client.x, client.y);
        ::ImageList_DragLeave(tree());
    }
    const TreeItem hit = treeControl_.itemOf(hitTestClient(client, nullptr));
    const auto row = hit ? itemRect(hit, false) : std::nullopt;
    const TreeDrag::Feedback shown = controller_.dragOver(row ? hit : TreeItem(), row ? row->top : 0,
                                                          row ? row->bottom : 0, client.y, ::GetTickCount64());
    if (shown.target && shown.place != DROP_INTO)
        ::SendMessageW(tree(), TVM_SETINSERTMARK, shown.place == DROP_AFTER,
                       reinterpret_cast<LPARAM>(treeControl_.handleOf(shown.target)));
    else ::SendMessageW(tree(), TVM_SETINSERTMARK, 0, 0);
    ::UpdateWindow(tree());
    if (dragImage_) ::ImageList_DragEnter(tree(), client.x, client.y);
}

void CMyTreeDialog::endDragImage() {
    if (dragImage_) {
        ::ImageList_DragLeave(tree());
        ::ImageList_EndDrag();
        dragImage_.reset();
    }
    ::SendMessageW(tree(), TVM_SETINSERTMARK, 0, 0);
}

void CMyTreeDialog::dropDragged() {
    if (!dragging()) return;
    dragging_ = false;  // the capture's loss below abandons nothing
    endDragImage();
    ::ReleaseCapture();
    const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const bool fits = controller_.drop();
    ::SetCursor(previous);
    if (fits) return;
    busy_ = true;  // the message box takes the focus: the popup stays
    System& system = platform_.system();
    platform_.dialogs().messageBox(handle(), formatText(system.loadString(IDS_TOO_DEEP_HERE), MAX_FOLDER_DEPTH),
                                   system.loadString(IDS_APP_TITLE), MessageButtons::Ok, MessageIcon::Warning);
    busy_ = false;
}

void CMyTreeDialog::abandonDrag() {
    if (!dragging()) return;
    dragging_ = false;
    controller_.abandonDrag();
    endDragImage();
    if (::GetCapture() == tree()) ::ReleaseCapture();
}

void CMyTreeDialog::onWheel(int delta) {
    switch (controller_.settings().treeviewWheelBehavior) {
    case 0:
        ::SendMessageW(tree(), WM_VSCROLL, delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        break;
    case 1:
        ::SendMessageW(tree(), WM_KEYDOWN, delta < 0 ? VK_DOWN : VK_UP, 0);
        break;
    default:
        break;
    }
}

void CMyTreeDialog::removeScrollBarStyles() {
    LONG_PTR style = ::GetWindowLongPtrW(tree(), GWL_STYLE);
    const LONG_PTR original = style;
    if (!controller_.settings().treeviewScrollbarVertical) style &= ~static_cast<LONG_PTR>(WS_VSCROLL);
    if (!controller_.settings().treeviewScrollbarHorizontal) style &= ~static_cast<LONG_PTR>(WS_HSCROLL);
    if (style != original) ::SetWindowLongPtrW(tree(), GWL_STYLE, style);
}

void CMyTreeDialog::updateScrollBars() {
    HWND window = tree();
    if (!window) return;
    const auto update = [window](int bar, bool wanted) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        // Shown only while it has something to scroll: a bar the tree has hidden would
        // otherwise come back empty.
        const bool show = wanted && ::GetScrollInfo(window, bar, &info) && info.nPage > 1 &&
                          info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
        ::ShowScrollBar(window, bar, show);
    };
    update(SB_VERT, controller_.settings().treeviewScrollbarVertical);
    update(SB_HORZ, controller_.settings().treeviewScrollbarHorizontal);
}

void CMyTreeDialog::onItemExpanding(const NMTREEVIEWW& notice) {
    const TreeItem item = treeControl_.itemOf(notice.itemNew.hItem);
    if (notice.action & TVE_COLLAPSE) controller_.folderOpened(item, false);
    else if (notice.action & TVE_EXPAND) controller_.folderOpened(item, true);
}

void CMyTreeDialog::onSelectionChanged(const NMTREEVIEWW& notice) {
    controller_.selectionMoved(treeControl_.itemOf(notice.itemNew.hItem));
}

}  // namespace v3::ui
