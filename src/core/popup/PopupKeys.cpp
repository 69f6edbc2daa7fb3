#include "core/popup/PopupKeys.h"

#include "base/Log.h"
#include "base/LogText.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/Messages.h"
#include "core/popup/PopupTree.h"

namespace v3 {

namespace {

// The default result: no action, the key goes on to the tree control, and a select-by-typing in
// progress continues.
constexpr PopupKeyResult kPassOn{};

PopupKeyResult result(PopupKeyAction action, bool eaten, bool stopsTyping) { return {action, eaten, stopsTyping}; }

// Enter: a data item (or a marked folder while the tree has check boxes) is chosen, a
// folder opens or closes.
PopupKeyResult onEnter(const PopupKeyContext& context, CVrilo3Tree* tree, TreeControl& items) {
    // Tested before dragging, so Enter during a label edit ends the edit and never reaches the
    // choosing below.
    if (context.busy) return result(PopupKeyAction::EndLabelEdit, true, false);
    if (context.dragging) return kPassOn;
    const TreeItem selected = items.selectedItem();
    if (!selected) return result(PopupKeyAction::None, false, true);
    // Without a tree there is no entry, so only a checked item can be chosen; anything else is
    // expanded or collapsed.
    const DataEntry* entry = tree ? tree->entryOf(selected) : nullptr;
    if ((entry && entry->isData()) || (context.checkBoxes && items.isChecked(selected)))
        return result(PopupKeyAction::Choose, true, true);
    items.expand(selected, !items.isExpanded(selected));
    return result(PopupKeyAction::None, true, true);
}

// Space steps through the visible items; Ctrl+Space marks the item and steps on.
PopupKeyResult onSpace(const PopupKeyContext& context, CVrilo3Tree* tree, TreeControl& items) {
    if (context.busy) return kPassOn;
    const TreeItem selected = items.selectedItem();
    if (!selected) return result(PopupKeyAction::ScrollToTop, true, true);
    if (context.control) {
        if (tree) {
            tree->toggleMark(selected);
            // The marked items reach the debugger output even with logging off (named as
            // the log names texts, since an item's title may come from a copied text).
            for (const TreeItem marked : tree->markedItems()) V3_TRACE(u"[] %s", logText(items.itemText(marked)));
        }
        if (const TreeItem next = itemAfterMark(items, selected, context.shift)) items.selectItem(next);
    } else {
        items.selectItem(context.shift ? previousVisibleWrapping(items, selected)
                                       : nextVisibleWrapping(items, selected));
    }
    return result(PopupKeyAction::None, true, true);
}

// Shift+Down / Shift+Up: to the next folder below or above; plain arrows are the tree's.
PopupKeyResult onUpDown(bool down, const PopupKeyContext& context, TreeControl& items) {
    const TreeItem selected = items.selectedItem();
    // False only for Up during a label edit: the key then passes on and typing is not ended.
    const bool mayMove = down || !context.busy;
    if (context.shift && selected && mayMove) {
        const TreeItem folder = visibleFolderFrom(items, selected, down);
        if (folder) items.selectItem(folder);
        // Eaten only when a folder was found; otherwise the tree control still gets the key.
        return result(PopupKeyAction::None, folder != nullptr, true);
    }
    return result(PopupKeyAction::None, false, mayMove);
}

// Shift+Left closes the ancestors up to the top level; Ctrl+Shift+Left closes every folder.
PopupKeyResult onLeft(const PopupKeyContext& context, CVrilo3Tree* tree, TreeControl& items) {
    if (context.busy) return kPassOn;
    const TreeItem selected = items.selectedItem();
    if (context.shift && context.control) {
        if (tree) tree->collapseAll(items.rootItem());
    } else if (context.shift && selected) {
        // The selected item ends up hidden inside closed folders, so the selection moves to the
        // top-level ancestor that is returned.
        items.selectItem(collapseAncestors(items, selected));
    }
    // Not eaten even after collapsing, so the tree control also handles the Left key itself.
    return result(PopupKeyAction::None, false, true);
}

}  // namespace

PopupKeyResult onPopupKey(int virtualKey, const PopupKeyContext& context, CVrilo3Tree* tree, TreeControl& items) {
    const bool idle = !context.busy && !context.dragging;
    const TreeItem selected = items.selectedItem();
    switch (virtualKey) {
    case vk::kEscape:
        if (context.dragging) return result(PopupKeyAction::AbandonDrag, true, false);
        return context.busy ? kPassOn : result(PopupKeyAction::Cancel, true, false);
    case vk::kReturn:
        return onEnter(context, tree, items);
    case vk::kSpace:
        return onSpace(context, tree, items);
    case vk::kDelete:
        return idle ? result(PopupKeyAction::Delete, false, true) : kPassOn;
    case vk::kF1:
        return selected && !context.dragging ? result(PopupKeyAction::PointAtSelection, false, false) : kPassOn;
    case vk::kF2:
        if (context.dragging) return kPassOn;
        return result(selected ? PopupKeyAction::EditLabel : PopupKeyAction::None, false, true);
    case vk::kApps:
        // Eaten even when no menu comes: the release of a pending popup hotkey is awaited.
        return result(!context.popupKeyPending && !context.dragging ? PopupKeyAction::ContextMenu
                                                                    : PopupKeyAction::None,
                      true, false);
    case vk::kTab:
        if (!idle) return kPassOn;
        if (selected && tree) tree->toggleMark(selected);
        return result(PopupKeyAction::None, true, false);
    case vk::kF3:
        return idle ? result(context.shift ? PopupKeyAction::FindPrevious : PopupKeyAction::FindNext, false, false)
                    : kPassOn;
    case 'F':
        if (!context.control) break;  // a plain F selects by typing
        return idle ? result(PopupKeyAction::OpenFind, true, false) : kPassOn;
    case vk::kDown:
    case vk::kUp:
        return onUpDown(virtualKey == vk::kDown, context, items);
    case vk::kLeft:
        return onLeft(context, tree, items);
    default:
        break;
    }
    return idle ? result(PopupKeyAction::TypeToSelect, false, false) : kPassOn;
}

}  // namespace v3
