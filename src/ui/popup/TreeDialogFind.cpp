// Find and select-by-typing in the popup: the find dialog's messages, F3, and typed
// characters that select items by the beginning of their names.
#include <windows.h>
#include <commctrl.h>

#include "core/config/Init.h"
#include "core/features/Messages.h"
#include "ui/popup/TreeDialog.h"

namespace v3::ui {

void CMyTreeDialog::openFind() {
    if (findOpen_) return;
    // Set first: the tree's focus loss to the new dialog must not close the popup.
    findOpen_ = true;
    if (!findDialog_.open(Window::handle(), controller_.findQuery())) findOpen_ = false;
}

void CMyTreeDialog::closeFind() {
    findOpen_ = false;
    findDialog_.destroy();
    redrawFrame();
}

void CMyTreeDialog::readFindSettings() {
    if (!findDialog_.exists()) return;
    controller_.rememberFindQuery(findDialog_.read(controller_.findQuery()));
}

std::optional<LRESULT> CMyTreeDialog::onFindMessage(UINT message) {
    if (!findOpen_) return 0;
    switch (message) {
    case WM_FIND_NEXT:
    case WM_FIND_PREV:
        readFindSettings();
        controller_.findNext(message == WM_FIND_PREV);
        break;
    case WM_FIND_ONCE:
        readFindSettings();
        controller_.findNext(false);
        closeFind();
        ::SetFocus(tree());
        break;
    case WM_FIND_CLOSE:
        readFindSettings();
        closeFind();
        ::SetFocus(tree());
        break;
    default:
        return std::nullopt;
    }
    return 0;
}

bool CMyTreeDialog::selectByTyping(UINT virtualKey) {
    const TypedSelection typed = controller_.typeToSelect(static_cast<int>(virtualKey));
    if (typed.finalizeAfterMs) ::SetTimer(Window::handle(), TIMER_SELECT_BY_TYPING, *typed.finalizeAfterMs, nullptr);
    return typed.found;
}

void CMyTreeDialog::killTypingTimer() {
    if (controller_.settings().treeviewSelectByTypingAutoPaste) ::KillTimer(Window::handle(), TIMER_SELECT_BY_TYPING);
}

bool CMyTreeDialog::onTypingTimer() {
    if (dragging()) return false;
    ::KillTimer(Window::handle(), TIMER_SELECT_BY_TYPING);
    const TypingEnd typed = controller_.typingFinished();
    if (!typed.item) return false;
    if (typed.chooses) choose(typed.item);
    return true;
}

}  // namespace v3::ui
