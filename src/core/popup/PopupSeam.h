#pragma once
// The two directions between the popup tree window and the core: the core shows and
// closes the window through PopupView; the window reaches the tree, reads the settings
// and tells what the user did only through PopupController, which writes any file.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "core/data/DataFileFilters.h"
#include "core/popup/ItemSearch.h"
#include "platform/TreeControl.h"
#include "platform/Types.h"

namespace v3 {

class CInit;
class CVrilo3Tree;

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
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Ends an open popup as the user's cancellation would (nothing when it is closed).
    virtual void cancel() = 0;
};

// The core, as the popup tree window sees it.
class PopupController {
public:
    virtual ~PopupController() = default;
    // The data tree the window shows; null before the data is loaded.
    virtual CVrilo3Tree* tree() = 0;
    // The look and the behaviour the settings give the popup.
    virtual const CInit& settings() const = 0;
    // The export dialog: where to and in which format; nothing when cancelled.
    virtual std::optional<ExportTarget> askExportTarget() = 0;
    // Saves what the data file has not yet got, as after a popup: before a data plug-in
    // is called, so that whatever the call does costs none of the session's work.
    virtual void savePendingChanges() = 0;
    // The size the user gave the frame, at 96 DPI: the next popup's.
    virtual void rememberSize(int width, int height) = 0;
    // The find dialog's query as the user left it: the next find's, in this run and the next.
    virtual void rememberFindQuery(const FindQuery& query) = 0;
    // The user renamed `item` in place; an empty title changes nothing.
    virtual void renameItem(TreeItem item, const Text& title) = 0;
    // The user chose `item` (Enter, a double click, a single click when that pastes).
    virtual void choose(TreeItem item) = 0;
    // The user cancelled (Esc, a click outside, the close box).
    virtual void cancel() = 0;
    // The popup hotkey was pressed again and its release is awaited: that release
    // cancels, so it must not open the context menu.
    virtual bool popupKeyPending() const = 0;
    // Brings `window` (the frame, or the popup itself) to the foreground.
    virtual void bringToFront(WindowHandle window) = 0;
    // The hidden main frame, which takes the foreground before its popup.
    virtual WindowHandle frame() const = 0;
};

}  // namespace v3
