// Find and select-by-typing in the popup: the find dialog's messages, F3, and typed
// characters that select items by the beginning of their names.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "base/ResourceIds.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/Messages.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "ui/popup/TreeDialog.h"
#include "win32/Resources.h"

namespace v3::ui {

FindQuery CMyTreeDialog::storedFindQuery() const {
    const CInit& init = controller_.settings();
    FindQuery query;
    query.target = init.findTarget;
    query.logic = init.findLogic;
    query.caseInsensitive = init.findCaseInsensitive;
    query.keywords = init.findKeywords;
    if (const Text separator = win32::loadString(IDS_KEYWORD_SEPARATOR); separator.size() == 1)
        query.separator = separator[0];
    return query;
}

void CMyTreeDialog::openFind() {
    if (findOpen_) return;
    // Set first: the tree's focus loss to the new dialog must not close the popup.
    findOpen_ = true;
    if (!findDialog_.open(Window::handle(), storedFindQuery())) findOpen_ = false;
}

void CMyTreeDialog::closeFind() {
    findOpen_ = false;
    findDialog_.destroy();
    redrawFrame();
}

void CMyTreeDialog::readFindSettings() {
    if (!findDialog_.exists()) return;
    controller_.rememberFindQuery(findDialog_.read(storedFindQuery()));
}

void CMyTreeDialog::findNext(bool backward) {
    if (!controller_.tree()) return;
    if (!SearchItem(*controller_.tree(), treeControl_.selectedItem(), backward, storedFindQuery()))
        platform_.sound().playSystemAsterisk();
}

std::optional<LRESULT> CMyTreeDialog::onFindMessage(UINT message) {
    if (!findOpen_) return 0;
    switch (message) {
    case WM_FIND_NEXT:
    case WM_FIND_PREV:
        readFindSettings();
        findNext(message == WM_FIND_PREV);
        break;
    case WM_FIND_ONCE:
        readFindSettings();
        findNext(false);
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
    if (!controller_.tree()) return false;
    const std::optional<char16_t> typed =
        platform_.input().typedCharacter(static_cast<int>(virtualKey), controller_.settings().keyboardLayout);
    if (!typed) return false;
    const CInit& init = controller_.settings();
    TypingSettings settings;
    settings.finalizePeriodMs = static_cast<std::uint32_t>(std::max(0, init.treeviewSelectByTypingFinalizePeriod));
    settings.caseInsensitive = init.treeviewSelectByTypingCaseInsensitive;
    settings.autoPaste = init.treeviewSelectByTypingAutoPaste;
    settings.autoExpand = init.treeviewSelectByTypingAutoExpand;
    const TypingSelection::Step step = typing_.type(*controller_.tree(), *typed, platform_.clock().tickMs(), settings);
    if (step.startTimer) ::SetTimer(Window::handle(), TIMER_SELECT_BY_TYPING, settings.finalizePeriodMs, nullptr);
    return static_cast<bool>(step.found);
}

void CMyTreeDialog::killTypingTimer() {
    if (controller_.settings().treeviewSelectByTypingAutoPaste) ::KillTimer(Window::handle(), TIMER_SELECT_BY_TYPING);
}

bool CMyTreeDialog::onTypingTimer() {
    if (dragging()) return false;
    ::KillTimer(Window::handle(), TIMER_SELECT_BY_TYPING);
    const TreeItem item = controller_.tree() ? typing_.itemToFinalize(*controller_.tree()) : TreeItem();
    if (!item) return false;
    const DataEntry* entry = controller_.tree()->entryOf(item);
    if (entry && entry->isData() && controller_.settings().treeviewSelectByTypingAutoPaste) choose(item);
    else if (entry && entry->isFolder() && controller_.settings().treeviewSelectByTypingAutoExpand)
        treeControl_.expand(item, true);
    return true;
}

}  // namespace v3::ui
