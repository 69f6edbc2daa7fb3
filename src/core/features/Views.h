#pragma once
// What the application object asks of its own windows. The Win32 windows implement
// these; tests use fakes, so the application's decisions run without a desktop.
#include "base/Text.h"
#include "platform/TreeControl.h"
#include "platform/Types.h"

namespace v3 {

struct DataEntry;

// The popup tree window.
class PopupView {
public:
    virtual ~PopupView() = default;
    virtual WindowHandle handle() const = 0;
    // Shows the popup at `position` with `size`, takes the focus, and selects as the
    // keep-selection flag and the start item say.
    virtual void showWindowPos(Point position, Size size, bool keepSelection, TreeItem startItem) = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The data item the user chose (Enter, double click), null when none.
    virtual DataEntry* chosenEntry() const = 0;
    virtual TreeItem chosenItem() const = 0;
    // True once items were marked (the tree then has check boxes) until the tree view is rebuilt.
    virtual bool multiSelectUsed() const = 0;
};

// The hidden main frame with the notification-area icon.
class MainFrameView {
public:
    virtual ~MainFrameView() = default;
    virtual WindowHandle handle() const = 0;
    virtual void setStockModeIcon(bool stockMode) = 0;
    virtual void setTip(const Text& tip) = 0;
    // Makes the frame the foreground window and tracks the icon menu at `screenPoint`
    // (bottom-aligned); returns when the menu has closed.
    virtual void showIconMenu(Point screenPoint) = 0;
};

// The first-start dialog: returns the id of the button that ended it, or 0 when it was
// closed in any other way.
class FirstStartView {
public:
    virtual ~FirstStartView() = default;
    virtual int run() = 0;
};

}  // namespace v3
