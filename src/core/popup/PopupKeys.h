#pragma once
// The popup's keyboard table: what each key does in the tree. The moves of the selection
// and the marks and opening folders happen here, on the tree control; what needs the
// window (closing, editing a label, menus) comes back as an action for the window to carry out.
#include "platform/TreeControl.h"

namespace v3 {

class CVrilo3Tree;

// What the window knows when a key goes down.
struct PopupKeyContext {
    bool shift = false;
    bool control = false;
    bool busy = false;  // a label edit is open
    bool dragging = false;
    bool checkBoxes = false;  // the tree shows check boxes (items were marked)
    bool popupKeyPending = false;
};

enum class PopupKeyAction {
    None,
    Cancel,
    AbandonDrag,
    Choose,  // the selected item
    EndLabelEdit,
    ScrollToTop,
    Delete,            // the context menu's "Delete"
    PointAtSelection,  // the pointer onto the selected item's label, for its tooltip
    EditLabel,
    ContextMenu,  // below the selection
    OpenFind,
    FindNext,      // the find dialog's query again, downward
    FindPrevious,  // upward
    TypeToSelect,  // the key's character goes to select-by-typing, which tells whether it took it
};

struct PopupKeyResult {
    PopupKeyAction action = PopupKeyAction::None;
    bool eaten = false;        // the tree control never sees the key (nor its character)
    bool stopsTyping = false;  // a select-by-typing in progress ends
    friend bool operator==(const PopupKeyResult&, const PopupKeyResult&) = default;
};

// The key `virtualKey` pressed in the popup's tree. `tree` (may be null) holds the marks.
PopupKeyResult onPopupKey(int virtualKey, const PopupKeyContext& context, CVrilo3Tree* tree, TreeControl& items);

}  // namespace v3
