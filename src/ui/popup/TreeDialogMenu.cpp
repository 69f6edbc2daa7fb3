// The popup's context menu: shown at the pointer or below the selection, with the entries
// that fit the item under it enabled.
#include "ui/popup/TreeDialog.h"

#include "core/popup/ContextMenuStates.h"

namespace v3::ui {

namespace {
constexpr int kBelowRowOffset = 5;

// A submenu has no command of its own: it is grayed with the entries it holds, so that no
// list of gray entries opens from an entry that looked usable.
void enableSubmenuHolding(HMENU menu, int command, bool enabled) {
    for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
        HMENU submenu = ::GetSubMenu(menu, i);
        if (!submenu || ::GetMenuState(submenu, static_cast<UINT>(command), MF_BYCOMMAND) == static_cast<UINT>(-1))
            continue;
        ::EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        return;
    }
}
}  // namespace

void CMyTreeDialog::popupMenu(POINT screenPoint) {
    if (busy_ || !isOpen_ || !contextMenu_) return;
    HMENU menu = ::GetSubMenu(contextMenu_.get(), 0);
    if (!menu) return;
    const HTREEITEM hit = hitTest(screenPoint, nullptr);
    if (hit) treeControl_.selectItem(treeControl_.itemOf(hit));
    const DataEntry* entry = hit ? controller_.entryOf(treeControl_.itemOf(hit)) : nullptr;
    const bool hasSelection = static_cast<bool>(treeControl_.selectedItem());
    for (const MenuEntryState& state :
         contextMenuStates(entry, hasSelection, multiSelectUsed_, controller_.hasCopiedItem())) {
        ::EnableMenuItem(menu, static_cast<UINT>(state.command),
                         MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        if (state.command == ID_POPUP_ICON_REGULAR) enableSubmenuHolding(menu, state.command, state.enabled);
    }
    ::TrackPopupMenu(menu, 0, screenPoint.x, screenPoint.y, 0, Window::handle(), nullptr);
}

void CMyTreeDialog::popupMenuAtSelection() {
    killTypingTimer();
    altPressed_ = false;
    POINT point{0, 0};
    if (const TreeItem selected = treeControl_.selectedItem())
        if (const auto row = itemRect(selected, false)) point.y = row->bottom - kBelowRowOffset;
    ::ClientToScreen(tree(), &point);
    popupMenu(point);
}

}  // namespace v3::ui
