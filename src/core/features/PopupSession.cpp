// Where the popup opens and what its closing does: the position is chosen and kept on
// the nearest monitor, the program takes the foreground so that the popup may take the
// keyboard focus, and the close pastes the choice or gives the focus back.
#include "core/features/PopupSession.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/ClipboardCapture.h"
#include "core/features/DataSession.h"
#include "core/features/Messages.h"
#include "core/features/ModeScopes.h"
#include "core/popup/PopupGeometry.h"

namespace v3 {

namespace {

constexpr int BASE_DPI = 96;

}  // namespace

PopupSession::PopupSession(Platform& platform, CInit& init, AppStatus& status, const AppViews& views,
                           TargetFocus& target, DataSession& data, PasteChoice pasteChoice, ClipboardCapture& capture,
                           FolderHotkeys& hotkeys)
    : platform_(platform),
      init_(init),
      status_(status),
      views_(views),
      target_(target),
      data_(data),
      pasteChoice_(std::move(pasteChoice)),
      capture_(capture),
      hotkeys_(hotkeys) {}

PopupSession::~PopupSession() {
    if (mode_) mode_->endWithProgram();
}

Size PopupSession::popupPixelSize(Point point) {
    const int dpi = platform_.windows().monitorDpi(point);
    const auto scaled = [dpi](std::int32_t value) {
        return static_cast<int>((static_cast<std::int64_t>(value) * dpi + BASE_DPI / 2) / BASE_DPI);
    };
    return {scaled(init_.treeviewWidth), scaled(init_.treeviewHeight)};
}

void PopupSession::getPopupPos(Point& point, PopupPosition kind) {
    Windows& windows = platform_.windows();
    target_.captureTarget(point);
    caret_ = {point, target_.caretHeight()};
    const Point cursor = kind == PopupPosition::AtCursor ? windows.cursorPosition() : Point{};
    const bool onDesktop = choiceNumber(kind) > choiceNumber(PopupPosition::AtCursor);
    const Rect desktop = onDesktop ? windows.desktopRect().value_or(Rect{}) : Rect{};
    point = popupPosition(kind, point, {init_.treeviewPopupOffsetX, init_.treeviewPopupOffsetY}, cursor, desktop,
                          popupPixelSize(point));
}

void PopupSession::reviseWindowPos(Point& point, const CaretBox* caret) {
    Windows& windows = platform_.windows();
    Rect bounds;
    if (windows.monitorCount() <= 1) {
        const auto desktop = windows.desktopRect();
        if (!desktop) return;
        bounds = *desktop;
    } else {
        const std::vector<Rect> monitors = windows.monitorRects();
        const auto nearest = nearestMonitor(monitors, point);
        if (!nearest) return;
        bounds = monitors[*nearest];
    }
    // Not over the taskbar: the part of that monitor that windows may use.
    if (const auto work = windows.workArea({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}))
        bounds = {std::max(bounds.left, work->left), std::max(bounds.top, work->top),
                  std::min(bounds.right, work->right), std::min(bounds.bottom, work->bottom)};
    const Size size = popupPixelSize(point);
    point = caret ? placeByCaret(point, size, bounds, *caret) : clampToBounds(point, size, bounds);
}

void PopupSession::openPopup(PopupAnchor anchor, bool keepSelection, TreeItem startItem) {
    Point point;
    if (anchor == PopupAnchor::AtPointer) {
        // The target stays the one seen when the pointer came over the icon.
        const Point cursor = platform_.windows().cursorPosition();
        const Size size = popupPixelSize(cursor);
        point = {cursor.x - size.width, cursor.y - size.height};
    } else {
        getPopupPos(point, init_.treeviewPopupPosition);
        V3_LOG(u"getPopupPos %d %d", point.x, point.y);
    }
    const bool byCaret = anchor == PopupAnchor::Configured && init_.treeviewPopupPosition == PopupPosition::AtCaret;
    reviseWindowPos(point, byCaret ? &caret_ : nullptr);
    V3_LOG(u"reviseWindowPos %d %d", point.x, point.y);
    popupTreeWindow(keepSelection, startItem, point.x, point.y);
}

// The popup opens at the pointer's monitor more often than anywhere else.
void PopupSession::preparePopup() {
    if (PopupView* view = views_.popup()) view->prepare(popupPixelSize(platform_.windows().cursorPosition()));
}

void PopupSession::openOnFolder(TreeItem folder) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    TreeControl& control = tree->control();
    pendingSelectItem_ = control.selectedItem();
    control.selectItem(folder);
    openPopup(PopupAnchor::Configured, true, folder);
}

void PopupSession::popupTreeWindow(bool keepSelection, TreeItem startItem, int x, int y) {
    PopupView* view = views_.popup();
    if (!status_.idle() || !view) return;
    const WindowHandle frame = views_.frame();
    // Never over the program itself. Checked before anything changes, so the folder
    // hotkeys stay in force when the popup does not open.
    const FocusInfo& focus = target_.focusInfo();
    if (focus.active && focus.active == frame) return;
    enterPopupMode();
    V3_LOG(u"popupTreeWindow x=%d y=%d keep=%s", x, y, keepSelection ? u"true" : u"false");
    chosenItem_ = nullptr;
    target_.forceForeground(frame);
    view->showWindowPos({x, y}, popupPixelSize({x, y}), keepSelection, startItem);
}

void PopupSession::enterPopupMode() {
    if (!mode_) mode_.emplace(status_, hotkeys_, capture_, views_);
}

void PopupSession::closeTreeWindow(CloseReason how) {
    PopupView* view = views_.popup();
    // With the popup (or the frame) in front no other program has come forward, so the
    // target may have the foreground back.
    const WindowHandle front = platform_.windows().foregroundWindow();
    const bool oursInFront = front && ((view && front == view->handle()) || front == views_.frame());
    // Shift down now, or down with the key that chose: some systems (Wine) do not show
    // another program's synthesised Shift in the asynchronous state. Read while the popup
    // still shows: once it is gone the user (or a test) may let go of Shift, and the
    // system hands the keyboard state to the next window.
    Input& input = platform_.input();
    const bool paste = !input.isKeyDown(vk::kShift) && !input.wasKeyDownForThread(vk::kShift);
    // Hiding the active popup would have the system activate the next window in line (under
    // Wine often the taskbar, whose activation lands late and takes the foreground back from
    // the target, and with it the paste keys). The target takes it first.
    if (oursInFront) target_.forceForeground(target_.focusInfo().active);
    if (view) view->hide();
    V3_LOG(u"closeTreeWindow %d", static_cast<int>(how));

    CVrilo3Tree* tree = data_.tree();
    if (how == CloseReason::Chosen) {
        // The paste's keys (key-press macros send any) must not set off a folder hotkey.
        hotkeys_.pause();
        DataEntry* chosen = tree ? tree->entryOf(chosenItem_) : nullptr;
        if (pasteChoice_ && pasteChoice_(chosen, paste)) pendingSelectItem_ = nullptr;
    } else if (oursInFront || platform_.windows().foregroundWindow() == target_.focusInfo().active) {
        target_.setFocusInfo();
    }
    chosenItem_ = nullptr;
    target_.noteHeldModifiers(0);

    if (pendingSelectItem_) {
        if (tree) tree->control().selectItem(pendingSelectItem_);
        pendingSelectItem_ = nullptr;
    }
    data_.saveData();
    init_.writeStateData();
    // Marks made with Tab, Ctrl+Space, a click on a box or "Select Multiple Item" all give
    // the tree its check boxes; a new tree view has none, nor any tick.
    if (CVrilo3Tree* shown = data_.tree(); shown && shown->control().hasCheckBoxes()) {
        rebuildTreeView();
        target_.setFocusInfo();
    }
    mode_.reset();
}

void PopupSession::popupHotkeyAgain(bool released) {
    if (released) {
        cancelOpenPopup();
        return;
    }
    popupKeyPending_ = true;
}

void PopupSession::onKeyReleased() {
    if (!popupKeyPending_) return;
    cancelOpenPopup();
    popupKeyPending_ = false;
}

void PopupSession::cancelOpenPopup() {
    if (PopupView* view = views_.popup()) view->cancel();
}

void PopupSession::rebuildTreeView() {
    CVrilo3Tree* tree = data_.tree();
    if (!tree || !host_) return;
    DataList records;
    tree->collectTree(tree->control().rootItem(), records, true);
    Text fileExtra = tree->fileExtra();
    // The folder hotkeys name items of the tree that goes now; they are made again for the
    // new one, and registered again if they were.
    const bool hotkeysWereOn = hotkeys_.inForce();
    hotkeys_.forget();
    // The new window brings a new, empty tree object.
    if (!host_->recreatePopup() || !(tree = data_.tree())) {
        if (hotkeysWereOn) hotkeys_.resume();
        return;
    }
    // What the old window had begun, a drag or a typed name, went with it.
    drag_.reset();
    typing_ = TypingSelection();
    data_.setUpTree();
    tree->replaceRecords(std::move(records));
    tree->setFileExtra(std::move(fileExtra));
    {
        TreeUpdateLock lock(tree->control());
        tree->buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
    }
    preparePopup();
    if (hotkeysWereOn) hotkeys_.resume();
}

// ---- Closing, as the window asks for it

void PopupSession::choose(TreeItem item) {
    chosenItem_ = item;
    requestClose(CloseReason::Chosen);
}

void PopupSession::cancel() { requestClose(CloseReason::Cancelled); }

// Through the queue, so that the close runs after the window has finished with the key
// or click that ended it.
void PopupSession::requestClose(CloseReason reason) {
    if (const WindowHandle frame = views_.frame())
        platform_.windows().postMessage(frame, WM_TREE_CLOSE, static_cast<std::uintptr_t>(reason), 0);
}

}  // namespace v3
