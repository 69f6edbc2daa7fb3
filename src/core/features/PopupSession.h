#pragma once
// The popup session: where the popup opens (at the caret, on the nearest monitor), the
// one routine that opens it, and what happens when it closes. It is the controller the
// popup window talks to.
#include <functional>
#include <optional>

#include "core/config/Init.h"
#include "core/features/AppState.h"
#include "core/features/FolderHotkeys.h"
#include "core/features/MenuCommandHost.h"
#include "core/features/ModeScopes.h"
#include "core/popup/PopupGeometry.h"
#include "core/features/TargetFocus.h"
#include "core/features/TreeViewRebuild.h"
#include "core/features/Views.h"
#include "core/popup/PopupCommands.h"
#include "core/popup/PopupSeam.h"
#include "core/popup/TreeDrag.h"
#include "core/popup/TypingSelection.h"
#include "platform/Platform.h"

namespace v3 {

class ClipboardCapture;
class DataSession;

// Where the popup goes: as treeview.popupPosition says, or with its lower right corner
// at the pointer (a click on the notification icon).
enum class PopupAnchor { Configured, AtPointer };

// What the closed popup chose (marked items first, else `chosen`), delivered to the target
// as the paste engine does; with `paste` false only to the clipboard. True when the
// chosen item went with it (a one-time item).
using PasteChoice = std::function<bool(DataEntry* chosen, bool paste)>;

class PopupSession : public PopupController, public PopupCommandCore, public TreeViewRebuild {
public:
    PopupSession(Platform& platform, CInit& init, AppStatus& status, const AppViews& views, TargetFocus& target,
                 DataSession& data, PasteChoice pasteChoice, ClipboardCapture& capture, FolderHotkeys& hotkeys);
    ~PopupSession() override;

    // The one way the popup opens, from every caller: captures the target, places the
    // popup and shows it. `startItem` (may be null) is expanded and selected.
    void openPopup(PopupAnchor anchor, bool keepSelection, TreeItem startItem);
    // openPopup on a folder of a folder hotkey; the caret item comes back when it closes.
    void openOnFolder(TreeItem folder);
    // Has the hidden popup made ready for its first show at the size it will have.
    void preparePopup();

    // ---- Placement steps of openPopup
    void getPopupPos(Point& point, PopupPosition kind);
    // Keeps the popup on the nearest monitor's work area; with `caret` (a popup by the
    // caret) off the caret's line where there is room.
    void reviseWindowPos(Point& point, const CaretBox* caret = nullptr);
    void popupTreeWindow(bool keepSelection, TreeItem startItem, int x, int y);
    // The popup's size in pixels at `point`: the state values treeview.width and
    // treeview.height (kept at 96 DPI) scaled to that monitor's DPI.
    Size popupPixelSize(Point point);

    // The program's mode while the popup is open (the state, the paste key and the timer
    // held back), until closeTreeWindow. popupTreeWindow enters it before it shows the
    // window; tests that stand in for an open popup enter it alone.
    void enterPopupMode();

    // ---- Closing
    // The close request while the popup is open: pastes the choice or gives the focus
    // back, saves, and makes the program idle again.
    void closeTreeWindow(CloseReason how);
    // The popup hotkey pressed again while the popup is open: with `released` (a tap the
    // hook reports once its key is up) the popup is cancelled at once, else on the
    // release of the key.
    void popupHotkeyAgain(bool released);
    // A key released: cancels when the popup hotkey's release was awaited.
    void onKeyReleased();
    // The caret item to select again when the popup closes (a folder hotkey moved it).
    TreeItem pendingSelectItem() const { return pendingSelectItem_; }
    void rebuildTreeView() override;
    // The Win32 side that makes the popup window anew.
    void attachHost(MenuCommandHost* host) { host_ = host; }

    // ---- PopupController (PopupIntents.cpp)
    const CInit& settings() const override { return init_; }
    const DataEntry* entryOf(TreeItem item) const override;
    bool hasCopiedItem() const override;
    FindQuery findQuery() const override;
    bool popupKeyPending() const override { return popupKeyPending_; }
    WindowHandle frame() const override { return views_.frame(); }
    void prepareTree(bool keepSelection, TreeItem startItem, const std::function<bool(TreeItem)>& outOfView) override;
    void bringToFront(WindowHandle window) override { target_.forceForeground(window); }
    void rememberSize(int width, int height) override;
    PopupKeyResult keyDown(int virtualKey, const PopupKeyContext& context) override;
    PopupClickResult itemClicked(TreeItem item, bool onIcon, bool onCheckBox) override;
    void folderOpened(TreeItem item, bool open) override;
    void selectionMoved(TreeItem item) override;
    void renameItem(TreeItem item, const Text& title) override;
    bool runCommand(int command, PopupCommandHost& host) override;
    void beginDrag(TreeItem item) override;
    TreeDrag::Feedback dragOver(TreeItem hit, int rowTop, int rowBottom, int y, std::uint64_t nowMs) override;
    bool drop() override;
    void abandonDrag() override { drag_.reset(); }
    void rememberFindQuery(const FindQuery& query) override;
    void findNext(bool backward) override;
    TypedSelection typeToSelect(int virtualKey) override;
    TypingEnd typingFinished() override;
    void choose(TreeItem item) override;
    void cancel() override;

    // ---- PopupCommandCore
    CVrilo3Tree* tree() override;
    std::optional<ExportTarget> askExportTarget() override;
    void savePendingChanges() override;

private:
    void requestClose(CloseReason reason);
    void cancelOpenPopup();

    Platform& platform_;
    CInit& init_;
    AppStatus& status_;
    const AppViews& views_;
    TargetFocus& target_;
    DataSession& data_;
    PasteChoice pasteChoice_;
    ClipboardCapture& capture_;
    FolderHotkeys& hotkeys_;
    std::optional<PopupScope> mode_;
    CaretBox caret_;  // where getPopupPos found the caret
    TreeItem pendingSelectItem_ = nullptr;
    TreeItem chosenItem_ = nullptr;
    bool popupKeyPending_ = false;
    MenuCommandHost* host_ = nullptr;
    std::optional<TreeDrag> drag_;  // while an item of the popup is dragged
    TypingSelection typing_;
};

}  // namespace v3
