#pragma once
// CMyTreeDialog: the popup tree window. Created once, hidden, and shown at the caret
// for every popup; while open it owns the keyboard. It never pastes: it tells its
// controller what the user chose or that they cancelled, and the core does the rest.
//
// Files: TreeDialog.cpp (showing, choosing, notifications), TreeDialogLook.cpp (opacity,
// font, remembered size, border, colours), TreeDialogKeys.cpp (the tree's keys and clicks),
// TreeDialogCommands.cpp (what the context menu's commands need of the window),
// TreeDialogDrag.cpp (drag and drop, wheel, scroll bars), TreeDialogFind.cpp (find and
// select-by-typing).
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/config/Color.h"
#include "core/popup/PopupCommands.h"
#include "core/popup/PopupSeam.h"
#include "ui/popup/SearchDialog.h"
#include "win32/Dialog.h"
#include "win32/Handles.h"
#include "win32/TreeView.h"
#include "win32/Window.h"
#include "win32/platform/SystemLibrary.h"

namespace v3 {
class Platform;
struct DataEntry;
}  // namespace v3

namespace v3::ui {

class CMyTreeDialog;

// The tree control, routed through the popup: it asks for every key (so the dialog
// manager hands Esc, Enter and Tab to it) and gives its keys and double clicks to the popup.
class PopupTreeWindow : public win32::Window {
public:
    explicit PopupTreeWindow(CMyTreeDialog& popup) : popup_(popup) {}
    bool attach(HWND tree) noexcept { return subclass(tree); }
    // The control's own handling of a message.
    LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        return defaultHandling(message, wParam, lParam);
    }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CMyTreeDialog& popup_;
};

// The edit control of a label edit: Enter gives the tree the focus back, which ends the
// edit and keeps the new text.
class LabelEditWindow : public win32::Window {
public:
    explicit LabelEditWindow(CMyTreeDialog& popup) : popup_(popup) {}
    bool attach(HWND edit) noexcept { return subclass(edit); }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CMyTreeDialog& popup_;
};

class CMyTreeDialog : public win32::Dialog, public PopupView, private PopupCommandHost {
public:
    // The edit dialog over `owner`, in EDIT_EXISTING or EDIT_NEW mode; true when it ended
    // with OK (and changed the entry).
    using EntryEditor = std::function<bool(HWND owner, DataEntry& entry, int mode)>;
    // `platform`: what the window's own keys and commands ask of Windows.
    CMyTreeDialog(PopupController& controller, Platform& platform, EntryEditor editEntry);
    ~CMyTreeDialog() override;

    // The hidden window from template 130, owned by the main frame.
    bool create(HWND mainFrame) noexcept;
    // A new popup takes this one's place: the window goes now, and a command of it still
    // running (Settings... from its menu) sees it gone. The object itself may still be on
    // the call stack; its owner frees it later.
    void retire() noexcept;
    // The tree control that the data tree drives.
    TreeControl& treeControl() noexcept { return treeControl_; }

    // ---- PopupView
    WindowHandle handle() const override { return reinterpret_cast<WindowHandle>(Window::handle()); }
    void showWindowPos(Point position, Size size, bool keepSelection, TreeItem startItem) override;
    void prepare(Size size) override;
    void hide() override;
    bool isVisible() const override;
    void cancel() override;

    // ---- PopupCommandHost (TreeDialogCommands.cpp): what the menu's commands ask of the window.
    WindowHandle window() const override { return handle(); }
    bool busy() const override { return busy_; }
    void setBusy(bool busy) override { busy_ = busy; }
    bool editEntry(DataEntry& entry, int mode) override;
    void beginRename(TreeItem item) override;
    void focusTree() override;
    void redrawFrame() override;
    void noteMultiSelectUsed() override { multiSelectUsed_ = true; }
    void openSettings() override;

private:
    friend class PopupTreeWindow;
    friend class LabelEditWindow;

    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> OnNotify(const NMHDR& header) override;
    bool OnSize(UINT kind, int width, int height) override;
    bool OnTimer(UINT_PTR id) override;

    // ---- Choosing and cancelling: the window stops its own business, then tells the controller.
    void choose(TreeItem item);
    void endOpenState();

    // ---- Look (TreeDialogLook.cpp)
    void applyTreeColours();
    void onShowWindow(bool shown);
    // The opacity and the font the settings give the shown popup.
    void applyShownLook();
    void paintBorder();
    void keepOwnBorder();
    int windowDpi() const;

    // ---- Context menu (TreeDialogMenu.cpp): at a screen point; nothing while busy or closed.
    void popupMenu(POINT screenPoint);
    // The menu for the keyboard: below the selected item's row, or at the tree's corner.
    void popupMenuAtSelection();

    // ---- Keys and clicks (TreeDialogKeys.cpp); true when the key was eaten.
    bool onTreeKeyDown(UINT virtualKey);
    void onTreeClick();
    void onTipsChange(TreeItem item);
    HTREEITEM hitTest(POINT screenPoint, UINT* flags) const;
    // The same at a point of the tree's client area.
    HTREEITEM hitTestClient(POINT client, UINT* flags) const;
    // The item's row (or only its label) in the tree's client coordinates; nothing
    // when the item is not shown.
    std::optional<RECT> itemRect(TreeItem item, bool labelOnly) const;

    // ---- Drag and drop, wheel, scroll bars (TreeDialogDrag.cpp)
    bool dragging() const { return dragging_; }
    void beginDrag(const NMTREEVIEWW& notice);
    // While dragging: the pointer at a point of the tree's client area.
    void dragMoveTo(POINT client);
    void dropDragged();
    // The drag ends without a move (the capture went elsewhere, the popup closed).
    void abandonDrag();
    void endDragImage();
    void onWheel(int delta);
    // The tree's style before its frame is measured: the scroll bars the settings turn off.
    void removeScrollBarStyles();
    void updateScrollBars();
    // The tree's expand and selection notifications, for the records and the state.
    void onItemExpanding(const NMTREEVIEWW& notice);
    void onSelectionChanged(const NMTREEVIEWW& notice);

    // ---- Find and select-by-typing (TreeDialogFind.cpp)
    void openFind();
    void closeFind();
    // The find dialog's settings into the state, which is written at once.
    void readFindSettings();
    std::optional<LRESULT> onFindMessage(UINT message);
    bool selectByTyping(UINT virtualKey);
    // A key, click or menu that ends the typing: the pending auto-paste of the typed item stops.
    void killTypingTimer();
    // IDT_TYPING: the typed item pasted or opened, as the settings say.
    bool onTypingTimer();

    HWND tree() const noexcept { return treeControl_.window(); }
    PopupController& controller_;
    Platform& platform_;
    EntryEditor editEntry_;
    win32::Win32TreeControl treeControl_;
    PopupTreeWindow treeWindow_{*this};
    std::unique_ptr<LabelEditWindow> labelEdit_;  // while a label edit is open
    HWND toolTip_ = nullptr;                      // a child of this window: destroyed with it
    win32::MenuOwner contextMenu_;
    win32::FontOwner font_;
    win32::BrushOwner backgroundBrush_;
    ColorValue borderColor_ = 0;
    // The background, text and insert-mark colours as last given to the tree: each one given
    // again has the tree look over its rows, which with many items the popup would wait for.
    std::optional<std::array<ColorValue, 3>> treeColours_;
    win32::SystemLibrary compositor_{u"dwmapi.dll"};  // loaded once the border was painted

    bool isOpen_ = false;
    bool multiSelectUsed_ = false;  // "Select Multiple Item" was used: never cleared
    bool busy_ = true;
    bool altPressed_ = false;
    bool findOpen_ = false;
    bool eatNextChar_ = false;
    bool doubleClickChooses_ = false;  // the button's release chooses the data item double-clicked
    TreeItem tipItem_ = nullptr;
    // Shared with a command that runs the settings: it learns whether the window outlived it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool dragging_ = false;  // an item follows the pointer: the capture and the drag image are ours
    win32::ImageListOwner dragImage_;
    CSearchDialog findDialog_;
};

}  // namespace v3::ui
