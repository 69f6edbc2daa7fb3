#pragma once
// The two directions between the popup tree window and the core: the core shows and
// closes the window through PopupView; the window reads the records and the settings
// and tells what the user did only through PopupController. The window changes no
// record, setting or file itself: each intent below is carried out by the core.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/Text.h"
#include "core/popup/ItemSearch.h"
#include "core/popup/PopupKeys.h"
#include "core/popup/TreeDrag.h"
#include "platform/TreeControl.h"
#include "platform/Types.h"

namespace v3 {

class CInit;
class PopupCommandHost;
struct DataEntry;

// Why the popup closed; carried by the close request the core posts to itself.
enum class CloseReason : std::uintptr_t { Chosen = 1, Cancelled = 2 };

// The popup tree window, as the core sees it.
class PopupView {
public:
    virtual ~PopupView() = default;
    virtual WindowHandle handle() const = 0;
    // Shows the popup at `position` with `size`, takes the focus, and selects as the
    // keep-selection flag and the start item say.
    virtual void showWindowPos(Point position, Size size, bool keepSelection, TreeItem startItem) = 0;
    // Readies the hidden popup for its first show at `size`: what a first show does once
    // (the size, the look) is done now, so that the first popup costs what later ones do.
    virtual void prepare(Size size) = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Ends an open popup as the user's cancellation would (nothing when it is closed).
    virtual void cancel() = 0;
};

// What a click on an item does beyond selecting it.
struct PopupClickResult {
    bool stopsTyping = false;  // a select-by-typing in progress ends
    bool chooses = false;      // the item is chosen (a single click pastes)
};

// A character typed to select an item by the beginning of its name.
struct TypedSelection {
    bool found = false;  // an item was selected: the tree control never sees the key
    // When set, the window (re)starts its finalize timer with this period.
    std::optional<std::uint32_t> finalizeAfterMs;
};

// The finalize timer of select-by-typing ran out.
struct TypingEnd {
    TreeItem item;         // the typed item, still selected; null: nothing to act on
    bool chooses = false;  // the window chooses it (a folder was opened already when it opens)
};

// The core, as the popup tree window sees it.
class PopupController {
public:
    virtual ~PopupController() = default;

    // ---- What the window reads
    // The look and the behaviour the settings give the popup.
    virtual const CInit& settings() const = 0;
    // The record an item stands for (its tooltip, the menu's states); null for none or
    // before the data is loaded.
    virtual const DataEntry* entryOf(TreeItem item) const = 0;
    // "Copy Item" holds an item that "Paste Copied Item" would paste.
    virtual bool hasCopiedItem() const = 0;
    // The find query as the user last left it, with the language's keyword separator.
    virtual FindQuery findQuery() const = 0;
    // The popup hotkey was pressed again and its release is awaited: that release
    // cancels, so it must not open the context menu.
    virtual bool popupKeyPending() const = 0;
    // The hidden main frame, which takes the foreground before its popup.
    virtual WindowHandle frame() const = 0;

    // ---- Showing
    // The tree as the popup opens: the selection and the folders as the keep flags say,
    // the start item opened, a kept selection brought into view when `outOfView` says it
    // is not; the marks of the last popup forgotten.
    virtual void prepareTree(bool keepSelection, TreeItem startItem,
                             const std::function<bool(TreeItem)>& outOfView) = 0;
    // Brings `window` (the frame, or the popup itself) to the foreground.
    virtual void bringToFront(WindowHandle window) = 0;
    // The size the user gave the frame, at 96 DPI: the next popup's.
    virtual void rememberSize(int width, int height) = 0;

    // ---- What the user did in the tree
    // A key went down in the tree (PopupKeys.h): the selection moves, marks toggle and
    // folders open here; what needs the window comes back as the result's action.
    virtual PopupKeyResult keyDown(int virtualKey, const PopupKeyContext& context) = 0;
    // A click on `item` (shown): on a one-time item's icon it becomes permanent, on the
    // check box its mark toggles; the item is selected.
    virtual PopupClickResult itemClicked(TreeItem item, bool onIcon, bool onCheckBox) = 0;
    // The user opened or closed the folder `item`: the data file keeps which are open.
    virtual void folderOpened(TreeItem item, bool open) = 0;
    // The selection moved to `item`: the next popup may start there. A selection that
    // only goes (null) leaves the stored one alone.
    virtual void selectionMoved(TreeItem item) = 0;
    // The user renamed `item` in place; an empty title changes nothing.
    virtual void renameItem(TreeItem item, const Text& title) = 0;
    // Runs the context menu's command `command` on the selection (PopupCommands.h);
    // false for an id that is not one of its commands.
    virtual bool runCommand(int command, PopupCommandHost& host) = 0;

    // ---- Moving an item by drag and drop (TreeDrag.h); the window draws the drag.
    virtual void beginDrag(TreeItem item) = 0;
    // The pointer over `hit` (null: empty space) at `y` in the row `rowTop`..`rowBottom`
    // at `nowMs`: what the window shows.
    virtual TreeDrag::Feedback dragOver(TreeItem hit, int rowTop, int rowBottom, int y, std::uint64_t nowMs) = 0;
    // Ends the drag with the move; false when it would nest folders deeper than a data
    // file may: nothing moves, and the window says why.
    virtual bool drop() = 0;
    // Ends the drag without a move.
    virtual void abandonDrag() = 0;

    // ---- Find and select-by-typing
    // The find dialog's query as the user left it: the next find's, in this run and the next.
    virtual void rememberFindQuery(const FindQuery& query) = 0;
    // Selects the next (previous) item that matches the find query after the selection;
    // without one the asterisk sound plays.
    virtual void findNext(bool backward) = 0;
    // The key `virtualKey`, as the character it types, selects by the beginning of a name.
    virtual TypedSelection typeToSelect(int virtualKey) = 0;
    // The finalize timer ran out: a typed folder opens when the settings say so.
    virtual TypingEnd typingFinished() = 0;

    // ---- Closing
    // The user chose `item` (Enter, a double click, a single click when that pastes).
    virtual void choose(TreeItem item) = 0;
    // The user cancelled (Esc, a click outside, the close box).
    virtual void cancel() = 0;
};

}  // namespace v3
