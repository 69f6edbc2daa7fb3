// What the context menu's commands ask of the popup window: the edit dialog, label
// editing, the focus, the frame and the settings command.
#include "ui/popup/TreeDialog.h"

#include "base/ResourceIds.h"

namespace v3::ui {

bool CMyTreeDialog::editEntry(DataEntry& entry, int mode) {
    const bool changed = editEntry_ && editEntry_(Window::handle(), entry, mode);
    if (isVisible()) redrawFrame();
    return changed;
}

void CMyTreeDialog::beginRename(TreeItem item) {
    ::SetFocus(tree());
    ::SendMessageW(tree(), TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(treeControl_.handleOf(item)));
}

void CMyTreeDialog::focusTree() {
    // A file dialog without this owner hands the activation to another program as it closes.
    if (isOpen_ && ::GetForegroundWindow() != Window::handle()) controller_.bringToFront(handle());
    ::SetFocus(tree());
}

void CMyTreeDialog::redrawFrame() { ::RedrawWindow(Window::handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE); }

void CMyTreeDialog::openSettings() {
    const WindowHandle frame = controller_.frame();
    if (!frame) return;
    // The settings may rebuild the tree view, and with it this window: only the shared
    // flag says whether it is still there to be told the command is over.
    const std::shared_ptr<bool> alive = alive_;
    busy_ = true;
    ::SendMessageW(reinterpret_cast<HWND>(frame), WM_COMMAND, ID_SETTINGS, 0);
    if (!*alive) return;
    busy_ = false;
    focusTree();
}

}  // namespace v3::ui
